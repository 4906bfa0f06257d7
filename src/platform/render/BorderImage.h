#pragma once
// The border pictures of the outlined looks: a border (and for the selected look a bright
// outline beyond it) around the opaque shape, drawn behind the sprite.
#include <SDL.h>

namespace app {

struct MaterialLook;

/// A new ARGB8888 surface, larger than `argb` by `*pad` pixels on each side; null for plain.
SDL_Surface* MakeBorderImage(const SDL_Surface* argb, const MaterialLook& look, int* pad);

/// The border picture with the picture itself laid over it: the whole look in one surface, so
/// that a sprite in it costs one draw rather than two. Same size and pad as the border picture.
SDL_Surface* MakeBakedImage(const SDL_Surface* argb, const MaterialLook& look, int* pad);

}  // namespace app
