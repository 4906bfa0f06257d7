#include "session/CatalogueSprites.h"

namespace bix {

Sprite SpriteOf(const SpriteRef& picture) {
    if (picture.Empty()) return Sprite{};
    SpriteOptions options;
    options.pixelsPerUnit = picture.pixelsPerUnit;
    options.pivot = picture.pivot;
    options.name = picture.name;
    return Sprite::Load(picture.ref, options);
}

}  // namespace bix
