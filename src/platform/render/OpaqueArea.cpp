#include "platform/render/OpaqueArea.h"

#include <cstddef>

namespace app {
namespace {

bool Opaque(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    return (reinterpret_cast<const Uint32*>(row)[x] >> 24) == 255;
}

bool RowOpaque(const SDL_Surface* s, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        if (!Opaque(s, x, y)) return false;
    return true;
}

bool ColumnOpaque(const SDL_Surface* s, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (!Opaque(s, x, y)) return false;
    return true;
}

}  // namespace

SDL_Rect OpaqueAreaOf(const SDL_Surface* s) {
    if (!s || !s->pixels || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return {};
    int x0 = s->w / 2, y0 = s->h / 2;
    if (!Opaque(s, x0, y0)) return {};
    int x1 = x0 + 1, y1 = y0 + 1;
    for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && ColumnOpaque(s, x0 - 1, y0, y1)) --x0, grew = true;
        if (x1 < s->w && ColumnOpaque(s, x1, y0, y1)) ++x1, grew = true;
        if (y0 > 0 && RowOpaque(s, y0 - 1, x0, x1)) --y0, grew = true;
        if (y1 < s->h && RowOpaque(s, y1, x0, x1)) ++y1, grew = true;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace app
