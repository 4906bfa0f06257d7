/*
 * Sends mail with GameTools::SendEmail to an SMTP server on this machine and checks what arrives,
 * what is thrown and what is logged. SendEmail takes its host, port, account and authority file
 * from Settings, which SetUp fills in except for the port; a test starts a server first and then
 * calls Aim to set it. Refused mails must throw, reach no mailbox and leave no success line in the
 * log.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "tools/mail/LocalSmtpServer.h"

namespace app::test {
namespace {

class GameToolsMailTest : public TestRuntime {
  protected:
    // The certificate is made for `localhost`, the same name as `smtp_host`, so the host check
    // passes unless a test changes one of them.
    void SetUp() override {
        TestRuntime::SetUp();
        certs = DataDir() / "certs";
        std::filesystem::create_directories(certs);
        ASSERT_TRUE(MakeCertificate(certs, "localhost", "DNS:localhost,IP:127.0.0.1"));
        Settings::Set("smtp_host", "localhost");
        Settings::Set("mail_sender", "game@example.org");
        Settings::Set("mail_password", "s3cret-pass");
        Settings::Set("mail_recipient", "feedback@example.org");
        Settings::Set("mail_ca_file", (certs / "ca.pem").string());
        Log::ClearLines();
    }
    void Aim(const LocalSmtpServer& server) {
        // The server picks its port and reports it through a file; 0 means none was read in time.
        ASSERT_GT(server.Port(), 0);
        Settings::Set("smtp_port", std::to_string(server.Port()));
    }
    // The message of the error SendEmail throws, or "" when it throws none.
    static bool Starts(const std::string& text, CURLcode code) {
        // Only the beginning is compared, since details may follow curl's own text.
        return text.rfind(curl_easy_strerror(code), 0) == 0;
    }
    static std::string SendError(const std::string& title, const std::string& text) {
        try {
            GameTools::SendEmail(title, text);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Holds the authority's and the servers' certificates, and below it the mails each server
    // takes.
    std::filesystem::path certs;
};

TEST_F(GameToolsMailTest, ChineseSubjectAndBodyArriveUnchangedOverStartTls) {
    LocalSmtpServer server(certs, "localhost", "game@example.org", "s3cret-pass");
    Aim(server);
    // A mail header carries such text as encoded words of at most 75 characters each, so this
    // title needs several, and no character may be damaged where they join.
    const std::string title =
        "反馈：小朋友的贴纸画 — 一个很长很长的标题，要分成好几段编码的字才放得下";
    // A line with a lone dot ends the message in SMTP, so it must be escaped in sending to arrive
    // as text.
    const std::string body = "你好！\n第二行 with ASCII, 表情 🎨\n.\n最后一行";
    GameTools::SendEmail(title, body);
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"send email success"});
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["subject"], title);
    EXPECT_EQ(mails[0]["body"], body);
    EXPECT_EQ(mails[0]["from"], "game@example.org");
    EXPECT_EQ(mails[0]["to"], nlohmann::json::array({"feedback@example.org"}));
    EXPECT_EQ(mails[0]["login"], "game@example.org");
    EXPECT_EQ(mails[0]["content_type"], "text/plain");
}

TEST_F(GameToolsMailTest, WrongPasswordIsRefusedAndNotLogged) {
    // The server expects "another" while the settings hold a different password.
    LocalSmtpServer server(certs, "localhost", "game@example.org", "another");
    Aim(server);
    const std::string error = SendError("t", "b");
    EXPECT_TRUE(Starts(error, CURLE_LOGIN_DENIED)) << error;
    EXPECT_EQ(error.find("s3cret-pass"), std::string::npos);
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(GameToolsMailTest, ServerOfferingNoLogInAfterStartTlsIsRefused) {
    LocalSmtpServer server(certs, "localhost", "game@example.org", "s3cret-pass",
                           /*offerAuth=*/false);
    Aim(server);
    const std::string error = SendError("t", "b");
    EXPECT_NE(error.find("offers no log-in after STARTTLS"), std::string::npos) << error;
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_TRUE(Log::Lines().empty());

    Settings::Set("mail_password", "");  // an account without a password needs no log-in
    EXPECT_EQ(SendError("t", "b"), "");
    // One mail in all: the refused attempt above delivered nothing.
    EXPECT_EQ(server.Mails().size(), 1u);
}

TEST_F(GameToolsMailTest, ServerWithoutStartTlsIsRefused) {
    // Without a certificate name the server offers no STARTTLS; the client must give up instead of
    // sending in plain text.
    LocalSmtpServer server(certs, "", "", "");
    Aim(server);
    EXPECT_TRUE(Starts(SendError("t", "b"), CURLE_USE_SSL_FAILED));
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(GameToolsMailTest, CertificateForAnotherHostIsRefused) {
    // Signed by the same authority, since the existing `ca.pem` is reused, so only the host name
    // can be the reason for the refusal.
    ASSERT_TRUE(MakeCertificate(certs, "elsewhere", "DNS:mail.elsewhere.example"));
    LocalSmtpServer server(certs, "elsewhere", "game@example.org", "s3cret-pass");
    Aim(server);
    const std::string error = SendError("t", "b");
    EXPECT_TRUE(Starts(error, CURLE_PEER_FAILED_VERIFICATION)) << error;
    EXPECT_NE(error.find("localhost"), std::string::npos) << error;
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GameToolsMailTest, UntrustedCertificateIsRefused) {
    LocalSmtpServer server(certs, "localhost", "game@example.org", "s3cret-pass");
    Aim(server);
    Settings::Set("mail_ca_file",
                  "");  // only the system's authorities: the test one is not among them
    EXPECT_TRUE(Starts(SendError("t", "b"), CURLE_PEER_FAILED_VERIFICATION));
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(GameToolsMailTest, UnreachableServerFailsAndLogsNothing) {
    int port = 0;
    {
        // Started only to learn a free port. Its destructor waits for the process to end, so
        // nothing listens there when the mail is sent.
        LocalSmtpServer gone(certs, "", "", "");
        port = gone.Port();
    }
    Settings::Set("smtp_port", std::to_string(port));
    EXPECT_TRUE(Starts(SendError("t", "b"), CURLE_COULDNT_CONNECT));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GameToolsMailTest, BadSettingsAreErrors) {
    Settings::Set("smtp_host", "");
    EXPECT_NE(SendError("t", "b"), "");
    Settings::Set("smtp_host", "localhost");
    // The line break would turn the rest of the address into an SMTP command of its own, so such a
    // recipient must be an error.
    Settings::Set("mail_recipient", "x@example.org>\r\nRCPT TO:<y@example.org");
    EXPECT_NE(SendError("t", "b"), "");
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace app::test
