#pragma once
// Rasters of vector sprites larger than their own picture, made when a sprite is shown past its
// picture's size and kept within a memory budget: when a new raster takes the cache past it, the
// rasters drawn longest ago go first (never one drawn in the current frame, so that a frame that
// needs more than the budget does not make its rasters again and again). Main thread only.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/render/Texture.h"

namespace app {

class RasterCache {
  public:
    struct Entry {
        Texture texture;
        int pad = 0;  ///< for a look's picture: how far it reaches past the picture, in its pixels
    };
    /// Makes a raster (ARGB8888, owned by the caller) and sets its pad; null when it cannot.
    using Make = std::function<SDL_Surface*(int* pad)>;

    /// The raster kept under `key`, made now when there is none (empty when it cannot be made).
    /// With `remakeable`, `make` holds everything it reads (captured by value) and makes the same
    /// pixels each time: the raster may then let its pixels go once uploaded (Texture).
    static Entry Get(const std::string& key, const Make& make, bool remakeable = false);

    /// Bytes the kept rasters take (their pixels and the renderer's copies).
    static size_t Bytes();
    static size_t Budget();
    static void SetBudget(size_t bytes);
    /// Rasters made since the start.
    static long long MadeCount();
    static void Clear();
};

}  // namespace app
