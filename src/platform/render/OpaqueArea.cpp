/*
 * Counts a picture's fully opaque two-by-two blocks once into a summed table, so that a rectangle
 * can be tested with four lookups. Of() fills the table and AllOpaque() reads it. An area without
 * a table keeps size zero, so its queries fail the bounds check and never touch the empty vector.
 */
#include "platform/render/OpaqueArea.h"

#include <cstddef>

namespace app {
namespace {

constexpr int kBlock = 2;
constexpr int kLargest = 512;  // keeps the counts within 16 bits

bool Opaque(const SDL_Surface* s, int x, int y) {
    // Pixels past the edge count as not opaque, so the cut-off last block of an odd-sized picture
    // is never full.
    if (x >= s->w || y >= s->h) return false;
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    return (reinterpret_cast<const Uint32*>(row)[x] >> 24) == 255;
}

}  // namespace

OpaqueArea OpaqueArea::Of(const SDL_Surface* s) {
    OpaqueArea a;
    if (!s || !s->pixels || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0 ||
        s->w > kLargest || s->h > kLargest)
        return a;
    a.w_ = s->w;
    a.h_ = s->h;
    const int cols = (s->w + kBlock - 1) / kBlock, rows = (s->h + kBlock - 1) / kBlock;
    // The extra column and row stay zero, which spares lookups at the picture's edge a special
    // case.
    a.cols_ = cols + 1;
    a.sum_.assign(static_cast<size_t>(a.cols_) * static_cast<size_t>(rows + 1), 0);
    for (int by = 0; by < rows; ++by) {
        int run = 0;
        for (int bx = 0; bx < cols; ++bx) {
            bool full = true;
            for (int y = by * kBlock; full && y < (by + 1) * kBlock; ++y)
                for (int x = bx * kBlock; full && x < (bx + 1) * kBlock; ++x)
                    full = Opaque(s, x, y);
            run += full ? 1 : 0;
            const size_t at = static_cast<size_t>(by + 1) * static_cast<size_t>(a.cols_) +
                              static_cast<size_t>(bx + 1);
            a.sum_[at] =
                static_cast<std::uint16_t>(a.sum_[at - static_cast<size_t>(a.cols_)] + run);
        }
    }
    return a;
}

bool OpaqueArea::AllOpaque(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_ || x0 >= x1 || y0 >= y1) return false;
    // Every block the rectangle touches must be full.
    const int bx0 = x0 / kBlock, by0 = y0 / kBlock;
    const int bx1 = (x1 + kBlock - 1) / kBlock, by1 = (y1 + kBlock - 1) / kBlock;
    const auto at = [&](int bx, int by) {
        return static_cast<int>(
            sum_[static_cast<size_t>(by) * static_cast<size_t>(cols_) + static_cast<size_t>(bx)]);
    };
    // For [1, 5) x [0, 2) the blocks are 0 to 2 of one row, so `full` must be 3.
    const int full = at(bx1, by1) - at(bx0, by1) - at(bx1, by0) + at(bx0, by0);
    return full == (bx1 - bx0) * (by1 - by0);
}

}  // namespace app
