#pragma once
// A picture named by the catalogue: a file of the assets folder ("sprites/road-bend.svg") or a
// colour emoji glyph ("emoji:🌳"). The catalogue keeps the reference as written; the renderer
// turns it into a sprite when a scene is built, so the catalogue itself needs no window.
#include <string>

namespace bix {

struct SpriteRef {
    std::string ref;

    bool Empty() const { return ref.empty(); }
    bool IsEmoji() const;
    /// The glyph of an emoji reference; empty for a file.
    std::string Glyph() const;
    /// The sprite asset's name: a file's name without folder and extension ("road-bend"), or
    /// for a glyph "emoji_" and its code points in hex ("emoji_1f333"), so ids stay ASCII.
    std::string Name() const;
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace bix
