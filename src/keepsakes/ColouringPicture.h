#pragma once
// The picture of a colouring page, at the screen's size: every sticker and decoration as a
// bold black outline around its opaque shape (the alpha mask the outlined look is made from),
// white inside, the ones in front hiding the lines behind them; the ground under them reduced
// to its main contour lines.
#include <vector>

#include "platform/render/OffscreenFrame.h"

namespace app {

class SpriteView;

/// `figures` in any order (they are drawn in draw order); `ground` may be null.
SurfacePtr ColouringPicture(SDL_Renderer* renderer, const SpriteView* ground,
                            const std::vector<const SpriteView*>& figures);

/// The contour lines of `picture`: black where its brightness changes sharply (edges of the
/// shapes, not the soft shading inside them), on white, thickened by `radius` pixels.
SurfacePtr ContourLines(const SDL_Surface* picture, int radius);

}  // namespace app
