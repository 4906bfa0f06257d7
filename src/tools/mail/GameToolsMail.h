#pragma once
// GameTools helpers: feedback mail. One plain-text mail from the game's own account to a fixed
// recipient over SMTP, upgraded to TLS with STARTTLS before logging in (a server without
// STARTTLS is refused, and so is one that offers no log-in while "mail_password" is set) and with
// the server's certificate and host name verified. Settings: "smtp_host", "smtp_port" (25),
// "mail_sender" (also the log-in name), "mail_password", "mail_recipient", and "mail_ca_file"
// (certificates to trust instead of the system's).
#include <string>

namespace app {

struct GameToolsMail {
    /// Blocks until the server has taken the mail; throws std::runtime_error with the mail
    /// client's error when it has not. Logs "send email success" and nothing else.
    static void SendEmail(const std::string& title, const std::string& text);
};

}  // namespace app
