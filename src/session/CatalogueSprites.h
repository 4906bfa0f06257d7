#pragma once
// Catalogue pictures as sprites: the catalogue names pictures (SpriteRef) without a renderer;
// scene building turns them into sprites through the renderer's cache.
#include "catalogue/SpriteRef.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/Task.h"

namespace app {

/// The stickers' vector art, cut out of Noto's emoji SVGs by assets/tools/make_stickers.py;
/// the game draws emoji from it (SetEmojiArtFolder) from the start.
inline constexpr const char* kStickerArtFolder = "sprites/stickers";

/// The renderer's options for a catalogue picture.
SpriteOptions OptionsOf(const SpriteRef& picture);
/// The sprite of a catalogue picture; empty (with the renderer's error line) when it cannot be
/// made.
Sprite SpriteOf(const SpriteRef& picture);
/// Once the scene taken down for a newly opened one is destroyed, drops the pictures nothing
/// shows any more; started by the opening.
Task ReleasePicturesLeftBehind();

}  // namespace app
