#pragma once
// Lays out styled runs in lines and renders them into one picture with the interface font:
// words wrap at spaces, Chinese and Japanese characters wrap anywhere, "\n" breaks the line,
// and each line is aligned left, centred or right within the block.
#include <SDL.h>

#include <vector>

#include "platform/text/RichText.h"

namespace app {

enum class TextHAlign { Left, Center, Right };

struct TextBlockOptions {
    float maxWidth = 0;  ///< pixels; 0: no wrapping
    float scale = 1;     ///< pixels per unit of the styles' sizes
    float lineSpacing = 1;
    TextHAlign align = TextHAlign::Left;
    /// Only work out the size (nothing is drawn, null is returned).
    bool measureOnly = false;
};

/// The rendered block (ARGB8888, transparent around the glyphs); null for empty text.
/// `size` receives the block's size in pixels even when nothing is drawn.
SDL_Surface* RenderTextBlock(const std::vector<TextRun>& runs, const TextBlockOptions& options,
                             SDL_Point* size);

}  // namespace app
