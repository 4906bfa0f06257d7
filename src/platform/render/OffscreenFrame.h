#pragma once
// Pictures drawn into a render target of the screen's size and read back, for work that shows
// nothing on the screen (exports, pages to print); the window's own frame is left alone.
#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/core/Math.h"

namespace app {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

class OffscreenFrame {
  public:
    /// What `draw` draws over a clear of `clear`, as an ARGB8888 surface of the screen's size;
    /// null (with an error line) when the renderer cannot draw off the screen.
    static SurfacePtr Render(SDL_Renderer* renderer, Color clear,
                             const std::function<void(SDL_Renderer*)>& draw);
    /// The world as the world pass draws it.
    static SurfacePtr World(SDL_Renderer* renderer);
    /// `surface` scaled down (linear) to at most `maxWidth` pixels wide, or itself.
    static SurfacePtr FitWidth(const SurfacePtr& surface, int maxWidth);
};

}  // namespace app
