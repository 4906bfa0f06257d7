#pragma once
// The text of a plain-text mail as it goes over SMTP: headers with CRLF line ends, the subject
// as RFC 2047 UTF-8 encoded words and the body as UTF-8 in Base64, so that any text (Chinese
// included) arrives unchanged.
#include <string>

namespace app {

struct MailMessage {
    std::string from, to, subject, body;
    /// Throws std::runtime_error for an address with line breaks or angle brackets.
    std::string Format() const;
};

}  // namespace app
