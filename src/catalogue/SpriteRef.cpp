#include "catalogue/SpriteRef.h"

#include <cstdio>
#include <filesystem>

namespace bix {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

// Code points of a UTF-8 text; a broken sequence yields its bytes one by one.
std::string CodePointsHex(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%x", out.empty() ? "" : "_", cp);
        out += buf;
        i += len;
    }
    return out;
}

}  // namespace

bool SpriteRef::IsEmoji() const { return ref.starts_with(kEmojiPrefix); }

std::string SpriteRef::Glyph() const { return IsEmoji() ? ref.substr(kEmojiPrefix.size()) : std::string(); }

std::string SpriteRef::Name() const {
    if (IsEmoji()) return "emoji_" + CodePointsHex(Glyph());
    return std::filesystem::path(ref).stem().string();
}

}  // namespace bix
