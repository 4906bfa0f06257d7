#pragma once
// Where a picture is fully opaque, so that a redraw may leave out what it hides: a summed
// table of the picture's fully opaque two-by-two blocks, which answers for any rectangle at
// once.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace app {

class OpaqueArea {
  public:
    /// The table of an ARGB8888 surface; an empty one (nothing opaque) without pixels or past
    /// 512 x 512 pixels.
    static OpaqueArea Of(const SDL_Surface* argb);
    /// True when every pixel of [x0, x1) x [y0, y1) lies in the picture at alpha 255.
    bool AllOpaque(int x0, int y0, int x1, int y1) const;

  private:
    int w_ = 0, h_ = 0;               // pixels
    int cols_ = 0;                    // blocks per row, plus one
    std::vector<std::uint16_t> sum_;  // opaque blocks above and left of each corner
};

}  // namespace app
