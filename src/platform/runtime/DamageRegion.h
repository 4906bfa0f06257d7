#pragma once
// The parts of the screen a frame must draw again: a few rectangles in screen pixels (SDL's
// top-left origin), kept inside the screen. Overlapping rectangles are joined; past a handful,
// or when they cover most of the screen, the region becomes the whole screen, which is cheaper
// to draw than many pieces.
#include <SDL.h>

#include <vector>

namespace app {

class DamageRegion {
  public:
    /// Empties the region for a screen of `width` x `height`.
    void Reset(int width, int height);
    void Add(const SDL_Rect& r);
    void AddAll();
    bool Empty() const { return rects_.empty(); }
    bool Whole() const { return whole_; }
    const std::vector<SDL_Rect>& Rects() const { return rects_; }
    /// True when `r` meets some rectangle of the region.
    bool Touches(const SDL_Rect& r) const;

  private:
    int width_ = 0, height_ = 0;
    bool whole_ = false;
    std::vector<SDL_Rect> rects_;
};

/// The smallest whole-pixel rectangle holding `r` turned by `angle` degrees (clockwise on
/// screen) about `centre` (a point relative to r's corner), one pixel wider on every side for
/// the smoothing of scaled pictures.
SDL_Rect BoundsOf(const SDL_FRect& r, double angle = 0, SDL_FPoint centre = {0, 0});

}  // namespace app
