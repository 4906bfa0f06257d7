#include "session/CatalogueSprites.h"

#include "platform/render/SpriteDecode.h"

namespace app {
namespace {

[[maybe_unused]] const bool artFolderSet = (SetEmojiArtFolder(kStickerArtFolder), true);

}  // namespace

SpriteOptions OptionsOf(const SpriteRef& picture) {
    SpriteOptions options;
    options.pixelsPerUnit = picture.pixelsPerUnit;
    options.pivot = picture.pivot;
    options.name = picture.name;
    return options;
}

Sprite SpriteOf(const SpriteRef& picture) {
    if (picture.Empty()) return Sprite{};
    return Sprite::Load(picture.ref, OptionsOf(picture));
}

}  // namespace app
