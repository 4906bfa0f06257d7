#pragma once
// Turning a sprite reference into pixels. Safe on any thread (the text lock guards SDL2_ttf).
#include <SDL.h>

#include <string>

namespace app {

/// ARGB8888 pixels of a file or emoji reference at `pixelsPerUnit`; null with an error line.
SDL_Surface* DecodeSprite(const std::string& reference, float pixelsPerUnit);

}  // namespace app
