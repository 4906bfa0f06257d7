#pragma once
// One fixed decoration of a scene.
#include <string>
#include <vector>

#include "catalogue/SpriteRef.h"
#include "platform/core/Math.h"

namespace app {

struct StaticSpriteData {
    SpriteRef sprite;
    /// Authored world position; the progress record's offset is added when it is made.
    Vec3 position;
    /// Blank means none; a tagged decoration counts for the completion rules.
    std::string tag;
    /// Pictures the decoration flips through, one per tick of the shared flipper timer (a
    /// turning windmill); empty for a still decoration.
    std::vector<SpriteRef> frames;
    /// The picture shown at night in a scene with a sky (the sun becomes the moon); empty keeps
    /// the day picture.
    SpriteRef night;
    bool operator==(const StaticSpriteData&) const = default;
};

}  // namespace app
