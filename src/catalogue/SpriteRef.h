#pragma once
// A picture named by the catalogue, in either form that scene files use for sprites:
//   "sprites/road-bend.svg", "emoji:🌳"                 a file of the assets folder or a glyph
//   {"path": "emoji:🌳", "name": "big-tree", "pixelsPerUnit": 70, "pivot": [0.5, 0]}
// (a denser or sparser picture makes the same glyph another size). The catalogue keeps the
// reference as written and needs no renderer; the scene builder makes the sprite from it.
#include <string>

#include "platform/core/Math.h"

namespace app {

struct SpriteRef {
    std::string ref;
    /// Empty: named after the file or the glyph.
    std::string name;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};

    SpriteRef() = default;
    SpriteRef(std::string reference) : ref(std::move(reference)) {}
    SpriteRef(const char* reference) : ref(reference) {}

    bool Empty() const { return ref.empty(); }
    bool IsEmoji() const;
    /// The glyph of an emoji reference; empty for a file.
    std::string Glyph() const;
    /// The sprite asset's name, as the renderer names the sprite: the given name, else a file's
    /// name without folder and extension ("road-bend"), else the glyph itself ("🌳").
    std::string Name() const;
    /// True when only the reference is set, so the short text form says everything.
    bool Plain() const;
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace app
