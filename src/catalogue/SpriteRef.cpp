/*
 * One prefix test decides whether a reference is a glyph or a file, and the glyph and name lookups
 * both branch on it.
 */
#include "catalogue/SpriteRef.h"

#include <filesystem>

namespace app {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

}  // namespace

bool SpriteRef::IsEmoji() const {
    return ref.starts_with(kEmojiPrefix);
}

std::string SpriteRef::Glyph() const {
    return IsEmoji() ? ref.substr(kEmojiPrefix.size()) : std::string();
}

std::string SpriteRef::Name() const {
    if (!name.empty()) return name;
    if (IsEmoji()) return Glyph();
    return std::filesystem::path(ref).stem().string();
}

bool SpriteRef::Plain() const {
    // Comparing with a default-built object keeps this test in step with the header's initial
    // values.
    const SpriteRef defaults;
    return name.empty() && pixelsPerUnit == defaults.pixelsPerUnit && pivot == defaults.pivot;
}

}  // namespace app
