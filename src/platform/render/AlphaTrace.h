#pragma once
// Outlines of the opaque part of a picture, for hit shapes and borders.
#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"

namespace app {

using Polygon = std::vector<Vec2>;

/// The boundaries of the pixels whose alpha is at least `threshold`, as closed loops in pixel
/// coordinates (x right, y down, corners of pixels), simplified to within `tolerance` pixels.
/// Read with the even-odd rule: holes come out as loops of their own.
std::vector<Polygon> TraceAlpha(const SDL_Surface* argb, Uint8 threshold = 64,
                                float tolerance = 1.0f);

/// Even-odd test of a point against a set of loops.
bool InsideLoops(const std::vector<Polygon>& loops, Vec2 p);

/// Distance in pixels from every pixel of a (w + 2 pad) x (h + 2 pad) grid to the nearest pixel
/// of the picture with alpha at least `threshold`; the picture sits at (pad, pad).
std::vector<float> DistanceToOpaque(const SDL_Surface* argb, int pad, Uint8 threshold = 128);

}  // namespace app
