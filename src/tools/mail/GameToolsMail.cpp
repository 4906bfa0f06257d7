/*
 * Sends one mail over SMTP with libcurl and blocks until the exchange is over. SendEmail reads the
 * settings, formats the message into an Upload and runs a single transfer, during which libcurl
 * calls ReadUpload for the next piece of the message and ReadReply for the server's answers. Both
 * callbacks work on objects on SendEmail's stack, which must outlive the transfer. ReadReply can
 * stop the exchange and leaves the reason in Replies, where SendEmail looks before it judges the
 * result.
 */
#include "tools/mail/GameToolsMail.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "tools/mail/MailMessage.h"

namespace app {
namespace {

struct Upload {
    std::string text;
    size_t sent = 0;
};

// Hands out the next piece, limited by both the buffer and what is left. With a 65536-byte buffer,
// a text of 100000 bytes goes out as 65536, then 34464, then 0, which tells libcurl that the
// upload is complete.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->text.size() - up->sent);
    std::memcpy(buffer, up->text.data() + up->sent, n);
    up->sent += n;
    return n;
}

// libcurl logs in only when the server offers AUTH, and sends the mail without logging in
// otherwise. The server's replies pass through here, so a capability list after STARTTLS
// without AUTH ends the exchange before any mail command while a password is set.
struct Replies {
    bool needsLogin = false;
    int greetings = 0;  // final 220 lines: the server's greeting, then its go-ahead for TLS
    bool capabilitiesRead = false, authOffered = false, refused = false;
};

size_t ReadReply(char* data, size_t size, size_t count, void* user) {
    auto& r = *static_cast<Replies*>(user);
    const std::string_view line(data, size * count);
    // In a reply of several lines a hyphen follows the code on each line but the last: "250-SIZE"
    // goes on, "250 HELP" ends it.
    const bool last = line.size() < 4 || line[3] != '-';
    const std::string_view code = line.substr(0, 3);
    if (code == "220" && last) ++r.greetings;
    // The capability list given before TLS is passed over, because a server may offer other
    // abilities once the connection is encrypted. After capabilitiesRead is set, the 250 answers
    // to later mail commands are passed over too. Returning the full length tells libcurl to carry
    // on.
    if (code != "250" || r.greetings < 2 || r.capabilitiesRead) return line.size();
    // "250-AUTH PLAIN" gives the keyword "AUTH ". The fifth character is kept so that a longer
    // word beginning with AUTH does not match.
    std::string keyword(line.size() > 4 ? line.substr(4, 5) : std::string_view());
    for (char& c : keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // This comes before the test for the last line, since AUTH may stand on that very line.
    if (keyword == "AUTH " || keyword == "AUTH=") r.authOffered = true;
    if (!last) return line.size();
    r.capabilitiesRead = true;
    r.refused = r.needsLogin && !r.authOffered;
    // Returning a count other than the length received makes libcurl abort the transfer.
    return r.refused ? 0 : line.size();
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void GameToolsMail::SendEmail(const std::string& title, const std::string& text) {
    const std::string host = Settings::GetString("smtp_host", "");
    const int port = Settings::GetInt("smtp_port", 25);
    const std::string sender = Settings::GetString("mail_sender", "");
    const std::string password = Settings::GetString("mail_password", "");
    const std::string recipient = Settings::GetString("mail_recipient", "");
    const std::string caFile = Settings::GetString("mail_ca_file", "");
    // These characters would end or split the host part of the URL: with "a/b" the host would be
    // just "a".
    if (host.empty() || host.find_first_of("/?#@ \r\n") != std::string::npos)
        throw std::runtime_error("smtp_host is not set or not a host name");

    // The message is formatted before libcurl starts, so a malformed address throws without a
    // connection being made.
    Upload upload{MailMessage{sender, recipient, title, text}.Format()};
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) throw std::runtime_error("cannot start the mail client");
    // libcurl keeps only a pointer to this list, so it must exist until the transfer is done.
    // Option strings are copied, which is why temporaries can be passed below.
    std::unique_ptr<curl_slist, ListDeleter> recipients(
        curl_slist_append(nullptr, ("<" + recipient + ">").c_str()));
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    const std::string url = "smtp://" + host + ":" + std::to_string(port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, sender.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + sender + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Connecting may take 15 seconds and the whole exchange 60, which limits how long the caller
    // is blocked.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    Replies replies{.needsLogin = !password.empty()};
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ReadReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &replies);
    const CURLcode rc = curl_easy_perform(c);
    // A refusal also shows in rc, but only as a general write error, so it is tested first to give
    // the real reason.
    if (replies.refused)
        throw std::runtime_error(
            "the mail server offers no log-in after STARTTLS; the mail is not sent");
    if (rc != CURLE_OK)
        throw std::runtime_error(std::string(curl_easy_strerror(rc)) +
                                 (error[0] ? std::string(": ") + error : ""));
    Log::Info("send email success");
}

}  // namespace app
