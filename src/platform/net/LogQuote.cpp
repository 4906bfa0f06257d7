/*
 * Quotes text for a log line: control characters, quotes and backslashes are escaped so that it
 * stays on one line, and long text is cut.
 */
#include "platform/net/LogQuote.h"

namespace app {

std::string QuoteForLog(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    size_t characters = 0, i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the two bytes C3 A9 are one
        // character and a cut never splits them.
        const bool continuation = (byte & 0xC0) == 0x80;
        if (!continuation && characters++ == kLogQuoteCharacters) break;
        switch (byte) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                // Byte 0x1B becomes \x1B.
                if (byte < 0x20 || byte == 0x7F)
                    out += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
                else
                    out += static_cast<char>(byte);
        }
    }
    out += '"';
    // Bytes are left only when the limit stopped the loop; the number is the whole text's size.
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace app
