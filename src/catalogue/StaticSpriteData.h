#pragma once
// One fixed decoration of a scene.
#include <string>

#include "catalogue/SpriteRef.h"
#include "platform/core/Math.h"

namespace bix {

struct StaticSpriteData {
    SpriteRef sprite;
    /// Authored world position; the progress record's offset is added when it is made.
    Vec3 position;
    /// Blank means none; a tagged decoration counts for the completion rules.
    std::string tag;
    bool operator==(const StaticSpriteData&) const = default;
};

}  // namespace bix
