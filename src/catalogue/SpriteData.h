#pragma once
// One variant of a sticker family.
#include <string>

#include "catalogue/SpriteRef.h"

namespace app {

struct SpriteData {
    /// The variant's id within its family: the name of its sprite asset; saved placements name it.
    std::string spriteId;
    SpriteRef sprite;
    /// Blank means none; the completion rules count stickers by tag.
    std::string tag;
    /// The placed sticker hops and turns by itself.
    bool isAnimal = false;
    /// How a press brings the placed sticker alive: "drive" (a little way and back), "float"
    /// (rises slowly and bobs); blank for none.
    std::string alive;
    bool operator==(const SpriteData&) const = default;
};

}  // namespace app
