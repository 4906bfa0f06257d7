#pragma once
// Rasterising SVG text, with the pixels kept in the cache folder ("rasters"), so that the next
// start reads a picture instead of drawing it again. A kept file is named after the text's
// content and the size asked, and holds both again with its compressed pixels: a file that is
// truncated, damaged or made for something else is ignored and written again. Files are
// written whole under another name and then renamed, so a reader never sees half of one.
// Safe on any thread.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace app {

/// ARGB8888 pixels of `svg` drawn at `w` x `h` (owned by the caller); null when SDL_image cannot
/// draw it (its error is then IMG_GetError's). A size of 0 x 0 draws the text at its own size
/// and is not kept.
SDL_Surface* RasterSvg(const std::string& svg, int w, int h);

/// The file a raster of `svg` at `w` x `h` is kept in.
std::filesystem::path SvgRasterFile(const std::string& svg, int w, int h);

}  // namespace app
