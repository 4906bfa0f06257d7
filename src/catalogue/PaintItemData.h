#pragma once
// One sticker family: one source button and its variants.
#include <string>
#include <vector>

#include "catalogue/SpriteData.h"

namespace app {

struct PaintItemData {
    /// Unique within its scene; saved placements name their family by it.
    std::string buttonId;
    SpriteRef buttonImage;
    /// Authoring list of the variant pictures, from which SetSpriteDatas builds the variants.
    std::vector<SpriteRef> paintItemImage;
    /// The first press of the button places variant 0.
    std::vector<SpriteData> spriteDatas;

    // Authoring operations (run by the editor; the game never changes the catalogue).
    /// Gives the family an id when it has none (missing, empty or only white space).
    void SetId();
    /// Gives the family a new random id.
    void RandomId();
    /// Copies the variants' sprites into paintItemImage; pictures beyond the variants stay.
    void SetPaintItemImage();
    /// Rebuilds the variants from paintItemImage (keeping the tags and animal flags of those
    /// that remain) and names each variant after its sprite.
    void SetSpriteDatas();

    bool operator==(const PaintItemData&) const = default;
};

}  // namespace app
