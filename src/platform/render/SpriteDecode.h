#pragma once
// Turning a sprite reference into pixels. Safe on any thread (the text lock guards SDL2_ttf).
#include <SDL.h>

#include <string>

namespace app {

/// ARGB8888 pixels of a file or emoji reference at `pixelsPerUnit`; null with an error line.
/// An emoji with vector art is its art at `EmojiArtLevel` 1.
SDL_Surface* DecodeSprite(const std::string& reference, float pixelsPerUnit);
/// The text of an SVG file of the assets folder and its size in pixels at `pixelsPerUnit` (0 x 0
/// when the file gives none: it is then drawn at its own size); false with an error line when
/// it cannot be read.
bool ReadSvg(const std::string& reference, float pixelsPerUnit, std::string& text, int& w, int& h);

/// Names the assets folder that holds vector art for emoji, one SVG per emoji named by its code
/// points as upper-case hex joined by "-", without the variation selector FE0F (1F333.svg,
/// 1F3F3-1F308.svg). Set once before loading; empty (the default) draws every emoji as a glyph.
void SetEmojiArtFolder(const std::string& folder);
/// The asset path of an emoji reference's vector art; empty when it has none (a glyph then).
std::string EmojiArt(const std::string& reference);
/// Vector emoji art laid out as the font lays out its glyph (a 136x128 picture with the art
/// in the middle 128x128), `level` times as many pixels each way; null with an error line.
SDL_Surface* DecodeEmojiArt(const std::string& artPath, int level);

}  // namespace app
