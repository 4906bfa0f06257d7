/*
 * Collects the pixel rectangles to redraw as a short list in which no two overlap. Reset has to
 * give the screen size first, since Add clips against it. Add merges what overlaps and may hand
 * over to AddAll, after which further rectangles are ignored until the next Reset. BoundsOf keeps
 * no state and turns a placed, possibly rotated picture into a pixel rectangle.
 */
#include "platform/runtime/DamageRegion.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr size_t kMaxRects = 8;

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void DamageRegion::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    whole_ = false;
    rects_.clear();
}

void DamageRegion::AddAll() {
    whole_ = true;
    rects_.assign(1, SDL_Rect{0, 0, width_, height_});
    // A screen without area keeps whole_ set but holds no rectangle, so Empty() is true as well.
    if (width_ <= 0 || height_ <= 0) rects_.clear();
}

void DamageRegion::Add(const SDL_Rect& r) {
    if (whole_) return;
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_Rect add;
    if (!SDL_IntersectRect(&r, &screen, &add)) return;
    // Join every rectangle the new one meets, again until none is left to join.
    for (bool joined = true; joined;) {
        // A join can make add reach rectangles it missed before, and erase invalidates the
        // iterator, so the search restarts from the front.
        joined = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it)
            if (SDL_HasIntersection(&*it, &add)) {
                add = Joined(*it, add);
                rects_.erase(it);
                joined = true;
                break;
            }
    }
    rects_.push_back(add);
    if (rects_.size() > kMaxRects) {
        // Join the pair whose union wastes the least.
        size_t bi = 0, bj = 1;
        // The stored rectangles are disjoint, so waste is never negative and -1 can mark that no
        // pair was measured yet.
        long long best = -1;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long waste =
                    Area(Joined(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        const SDL_Rect u = Joined(rects_[bi], rects_[bj]);
        // bj is greater than bi, so erasing it first leaves bi valid. Seven rectangles remain, so
        // the nested Add cannot exceed the limit again.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        Add(u);
        return;
    }
    long long covered = 0;
    for (const SDL_Rect& d : rects_) covered += Area(d);
    // Above 70 percent the whole screen takes over: on 100 x 100 pixels, 7000 covered stay as
    // pieces and 7001 do not.
    if (covered * 10 > Area(screen) * 7) AddAll();
}

bool DamageRegion::Touches(const SDL_Rect& r) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const SDL_Rect& d) { return SDL_HasIntersection(&d, &r); });
}

SDL_Rect BoundsOf(const SDL_FRect& r, double angle, SDL_FPoint centre) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    if (angle != 0) {
        const double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
        const double cx = r.x + centre.x, cy = r.y + centre.y;
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (const auto& [px, py] : {std::pair{r.x, r.y}, std::pair{r.x + r.w, r.y},
                                     std::pair{r.x, r.y + r.h}, std::pair{r.x + r.w, r.y + r.h}}) {
            const double dx = px - cx, dy = py - cy;
            const float x = static_cast<float>(cx + dx * c - dy * s);
            const float y = static_cast<float>(cy + dx * s + dy * c);
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // Far outside the screen only the side facing it matters; keep the numbers in range.
    const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // With no angle, {10, 20, 4, 2} gives left 9, top 19, right 15 and bottom 23, so {9, 19, 6,
    // 4}.
    const int left = pixel(std::floor(x0)) - 1, top = pixel(std::floor(y0)) - 1;
    const int right = pixel(std::ceil(x1)) + 1, bottom = pixel(std::ceil(y1)) + 1;
    return {left, top, right - left, bottom - top};
}

}  // namespace app
