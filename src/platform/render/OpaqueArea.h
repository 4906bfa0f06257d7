#pragma once
// A rectangle of a picture where every pixel is fully opaque: nothing drawn beneath it there
// can show, so a redraw may leave out what it hides.
#include <SDL.h>

namespace app {

/// A large rectangle of pixels of alpha 255 in an ARGB8888 surface, grown from its centre a
/// row or column at a time on every side that stays opaque; empty when the centre is not
/// opaque or there are no pixels.
SDL_Rect OpaqueAreaOf(const SDL_Surface* argb);

}  // namespace app
