#pragma once
// A colouring page as a PDF: one A4 page, landscape, the title at the top and the picture under
// it, inside margins that home printers leave alone.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace app {

struct ColouringPagePdf {
    static constexpr double kWidth = 841.89, kHeight = 595.28;  ///< A4 landscape, in points
    static constexpr double kMargin = 42.5;                     ///< 15 mm
    static constexpr double kTitleSize = 30, kTitleGap = 16;
    /// Where a picture of `width` x `height` pixels stands on the page, in points from the
    /// top left corner: as large as fits under the title, centred.
    static Rect PictureRect(int width, int height);
    /// The PDF file of `picture` (ARGB8888) under `title`; none when cairo cannot make it.
    static std::optional<std::string> Make(const SDL_Surface* picture, const std::string& title);
};

}  // namespace app
