/*
 * Lays out a title and a picture on one page and lets cairo write the PDF into a string in memory.
 * Cairo hands over its output in pieces through a callback, so the string is complete only once
 * the surface is finished. Errors are not checked call by call: cairo keeps the first one in the
 * object's status, which is read at the end.
 */
#include "keepsakes/ColouringPagePdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

namespace app {
namespace {

// The closure is the string in Make, which must therefore outlive the page surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The tighter side sets the scale. For 1600 x 900 the room is 756.89 x 464.28, so width decides:
// scale 0.473, size 756.89 x 425.75, placed at x 42.5, y 107.76. Both sizes must be above zero, as
// they are divisors.
Rect ColouringPagePdf::PictureRect(int width, int height) {
    const double top = kMargin + kTitleSize + kTitleGap;
    const double roomW = kWidth - 2 * kMargin, roomH = kHeight - kMargin - top;
    const double scale = std::min(roomW / width, roomH / height);
    const double w = width * scale, h = height * scale;
    return {static_cast<float>((kWidth - w) / 2), static_cast<float>(top + (roomH - h) / 2),
            static_cast<float>(w), static_cast<float>(h)};
}

std::optional<std::string> ColouringPagePdf::Make(const SDL_Surface* picture,
                                                  const std::string& title) {
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
    std::string bytes;
    cairo_surface_t* page = cairo_pdf_surface_create_for_stream(Append, &bytes, kWidth, kHeight);
    cairo_t* cr = cairo_create(page);

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kTitleSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title.c_str(), &ext);
    // Subtracting x_bearing centres the ink itself; the y given is the text's baseline, not its
    // top.
    cairo_move_to(cr, (kWidth - ext.width) / 2 - ext.x_bearing, kMargin + kTitleSize);
    cairo_show_text(cr, title.c_str());

    // ARGB8888 and cairo's RGB24 are the same 32-bit words; the picture is opaque.
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(picture->pixels), CAIRO_FORMAT_RGB24, picture->w, picture->h,
        picture->pitch);
    const Rect area = PictureRect(picture->w, picture->h);
    const double scale = area.w / picture->w;
    const double x = area.x, y = area.y, w = area.w, h = area.h;
    // The scaling is undone before the frame, so its width and corners are in page points.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // A frame round the picture, so the page's edge of the drawing is clear.
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);

    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing flushes the rest of the file through Append, so it must come before the status
    // check and the move of bytes.
    cairo_surface_finish(page);
    const bool written = ok && cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    // Frees only cairo's wrapper; the pixels still belong to the caller's picture.
    cairo_surface_destroy(image);
    return written ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

}  // namespace app
