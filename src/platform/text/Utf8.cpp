/*
 * Converts between UTF-8 bytes and code points, one at a time. DecodeUtf8 takes the length and the
 * allowed second byte from the lead byte, then adds six bits per following byte; a reader moves on
 * by the returned length. AppendUtf8 goes the other way.
 */
#include "platform/text/Utf8.h"

namespace app {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

Utf8Step DecodeUtf8(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1, true};

    size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        // Smaller second bytes would spell a code point below U+0800, which has a shorter form;
        // 0xF0 is limited likewise below U+10000.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        // Anything higher would pass U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, or a lead byte that no well-formed sequence has.
        return {kReplacement, 1, false};
    }

    for (size_t k = 1; k < length; ++k) {
        if (pos + k >= text.size()) return {kReplacement, k, false};
        const unsigned char c = byte(pos + k);
        const bool ok = k == 1 ? (c >= low && c <= high) : IsContinuation(c);
        // The offending byte is not consumed: E2 41 gives a replacement of length 1, and "A" is
        // read next.
        if (!ok) return {kReplacement, k, false};
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, length, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace app
