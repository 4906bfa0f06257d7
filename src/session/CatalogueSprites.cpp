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

Task ReleasePicturesLeftBehind() {
    // Nodes are destroyed at the end of a frame: of this one when the opening ran inside it, of
    // the next when it ran between frames.
    co_await NextFrame();
    co_await NextFrame();
    Sprite::ReleaseUnused();
}

}  // namespace app
