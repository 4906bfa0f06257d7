/*
 * Builds the complete text of one mail: the headers, an empty line, then the body. Subject and
 * body go through Base64, so line breaks inside them cannot act as mail structure. The addresses
 * are inserted as they are and are therefore checked first.
 */
#include "tools/mail/MailMessage.h"

#include <ctime>
#include <stdexcept>
#include <string_view>

#include "tools/codecs/Base64.h"

namespace app {
namespace {

std::string Base64(std::string_view bytes) {
    return Base64Encode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// Encoded words of at most 75 characters, each holding whole UTF-8 characters.
std::string EncodedWords(std::string_view text) {
    if (text.empty()) return {};
    constexpr size_t kMaxBytes = 45;  // 60 Base64 characters plus "=?UTF-8?B?" and "?="
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.size(), start + kMaxBytes);
        // Steps back while the next word would begin inside a character. With one ASCII letter
        // followed by three-byte characters, byte 45 is a continuation byte, so end moves to 43,
        // where that character starts.
        while (end < text.size() && end > start + 1 &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        // This folds the header; mail readers drop the white space between encoded words, so the
        // pieces join up again.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string CheckedAddress(const std::string& address) {
    if (address.empty() || address.find_first_of("\r\n<>") != std::string::npos)
        throw std::runtime_error("mail address is empty or malformed");
    return address;
}

std::string DateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return buffer;
}

}  // namespace

std::string MailMessage::Format() const {
    std::string m;
    m += "Date: " + DateHeader() + "\r\n";
    m += "From: <" + CheckedAddress(from) + ">\r\n";
    m += "To: <" + CheckedAddress(to) + ">\r\n";
    m += "Subject: " + EncodedWords(subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    const std::string encoded = Base64(body);
    // A body of 100 bytes encodes to 136 characters, written as lines of 76 and 60. An empty body
    // adds no line.
    for (size_t i = 0; i < encoded.size(); i += 76) m += encoded.substr(i, 76) + "\r\n";
    return m;
}

}  // namespace app
