/*
 * Converts between UTF-8, UTF-16 units and UTF-16 bytes. The byte functions go through the unit
 * functions, so surrogate handling sits in one place for each direction and byte order is only a
 * matter of splitting or joining units. The functions keep no state.
 */
#include "tools/codecs/TextEncoding.h"

namespace app {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const Utf8Step step = DecodeUtf8(bytes, pos);
        if (step.valid)
            out.append(bytes.substr(pos, step.length));
        else
            AppendUtf8(out, kReplacement);
        // The step length also covers ill-formed input, so one replacement stands for the whole
        // skipped sequence.
        pos += step.length;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: no UTF-8 sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Utf8Step step = DecodeUtf8(text, pos);
        pos += step.length;
        if (step.codePoint >= 0x10000) {
            // Beyond U+FFFF the 20 bits left after subtracting 0x10000 are split in two halves of
            // 10. U+1F600 leaves 0xF600 and becomes D83D DE00.
            const char32_t v = step.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(step.codePoint);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate counts only with a low one right after it; the bounds test must come
        // before text[i + 1] is read. D83D DE00 gives U+1F600, and the extra ++i skips the low
        // half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

namespace {
std::vector<uint8_t> Utf16Bytes(std::string_view text, bool bigEndian) {
    const std::u16string units = Utf8ToUtf16(text);
    std::vector<uint8_t> out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        // U+4E2D is stored as 4E 2D in big-endian order and as 2D 4E in little-endian.
        const auto hi = static_cast<uint8_t>(u >> 8), lo = static_cast<uint8_t>(u & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    }
    return out;
}
}  // namespace

std::vector<uint8_t> Utf16LeBytes(std::string_view text) {
    return Utf16Bytes(text, false);
}
std::vector<uint8_t> Utf16BeBytes(std::string_view text) {
    return Utf16Bytes(text, true);
}

std::string FromUtf16LeBytes(const std::vector<uint8_t>& bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    // The bound leaves out a final odd byte: 5 bytes give two units here, and the fifth is
    // reported after the conversion.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    std::string out = Utf16ToUtf8(units);
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace app
