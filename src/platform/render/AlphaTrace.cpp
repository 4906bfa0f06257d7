/*
 * Turns the alpha channel of a picture into outlines and distance fields. TraceAlpha collects the
 * edges between opaque and other pixels, chains them into loops and thins each loop with
 * Douglas-Peucker; InsideLoops tests points against such loops. DistanceToOpaque takes a separate
 * path and runs a one-dimensional distance transform over the columns and then the rows of a
 * padded grid.
 */
#include "platform/render/AlphaTrace.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace app {
namespace {

// Everything outside the picture reads as transparent, so opaque pixels at the border still get an
// outline. Rows are stepped by pitch, in bytes, because a row may be longer than its pixels.
Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    return static_cast<Uint8>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

// Projects p onto the segment and clamps to its ends. For p (5, 3) and the segment (0, 0) to (4,
// 0), t is 1.25, becomes 1, and the distance is measured to (4, 0). A segment of zero length gives
// the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vec2::Distance(p, a + ab * t);
}

// Douglas-Peucker on the open run points[from..to], marking the points to keep.
void Simplify(const Polygon& pts, size_t from, size_t to, float tol, std::vector<bool>& keep) {
    // An explicit stack replaces recursion, so a long outline cannot exhaust the call stack. With
    // tol at 0 or more, a split point lies strictly between a and b, so the runs shrink and the
    // loop ends.
    std::vector<std::pair<size_t, size_t>> stack{{from, to}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        float worst = 0;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            const float d = SegmentDistance(pts[i], pts[a], pts[b]);
            if (d > worst) worst = d, at = i;
        }
        if (worst > tol) {
            keep[at] = true;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

Polygon SimplifyLoop(const Polygon& loop, float tol) {
    if (loop.size() < 4) return loop;
    // Split the loop at the point farthest from its first point.
    size_t far = 0;
    // A closed loop starts and ends at one point and gives no base line to measure from; the
    // farthest point splits it into two open runs. For a 4 by 2 rectangle from (0, 0) that is (4,
    // 2), and at tolerance 1 just the four corners remain of 12 points.
    float best = -1;
    for (size_t i = 1; i < loop.size(); ++i) {
        const float d = Vec2::Distance(loop[0], loop[i]);
        if (d > best) best = d, far = i;
    }
    Polygon closed = loop;
    closed.push_back(loop[0]);
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[far] = true;
    Simplify(closed, 0, far, tol, keep);
    Simplify(closed, far, closed.size() - 1, tol, keep);
    Polygon out;
    for (size_t i = 0; i + 1 < closed.size(); ++i)
        if (keep[i]) out.push_back(closed[i]);
    return out;
}

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void Transform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    // Builds the lower envelope of the parabolas f[p] + (q - p)^2: v holds the positions whose
    // parabola is lowest somewhere, z the borders between them, so z needs n + 1 entries. The
    // input 1e20, 0, 1e20 gives 1, 0, 1.
    const float inf = std::numeric_limits<float>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        auto meet = [&](int p) { return ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p)); };
        // A new parabola that meets the last one at or before that one's left border hides it, so
        // it is popped. z[0] is minus infinity, which stops the popping at the first entry.
        float s = meet(v[k]);
        while (s <= z[k]) s = meet(v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

std::vector<Polygon> TraceAlpha(const SDL_Surface* s, Uint8 threshold, float tolerance) {
    std::vector<Polygon> loops;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return loops;
    // Directed pixel-boundary edges with the opaque side on the same hand; which loops the
    // edges are chained into does not change the even-odd region they bound.
    struct Edge {
        int x0, y0, x1, y1;
        bool used;
    };
    std::vector<Edge> edges;
    auto in = [&](int x, int y) { return AlphaAt(s, x, y) >= threshold; };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (!in(x, y)) continue;
            // Each edge runs clockwise around its pixel on screen, so end and start corners match
            // up. An opaque pixel at (2, 3) alone gives (2, 3), (3, 3), (3, 4), (2, 4) and back.
            if (!in(x, y - 1)) edges.push_back({x, y, x + 1, y, false});
            if (!in(x + 1, y)) edges.push_back({x + 1, y, x + 1, y + 1, false});
            if (!in(x, y + 1)) edges.push_back({x + 1, y + 1, x, y + 1, false});
            if (!in(x - 1, y)) edges.push_back({x, y + 1, x, y, false});
        }
    // Corner x runs from 0 to w, so a factor of w + 2 keeps the keys of different corners apart.
    const auto key = [&](int x, int y) { return static_cast<long long>(y) * (s->w + 2) + x; };
    // A multimap, because two edges start at a corner where opaque pixels touch only diagonally.
    std::unordered_multimap<long long, size_t> from;
    from.reserve(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) from.emplace(key(edges[i].x0, edges[i].y0), i);
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        Polygon loop;
        size_t e = start;
        // As many edges enter a corner as leave it, so the chain can only run out back at its
        // starting corner. Only start points are stored; the first point is not repeated at the
        // end.
        while (true) {
            edges[e].used = true;
            loop.push_back({static_cast<float>(edges[e].x0), static_cast<float>(edges[e].y0)});
            auto [lo, hi] = from.equal_range(key(edges[e].x1, edges[e].y1));
            size_t next = edges.size();
            for (auto it = lo; it != hi; ++it)
                if (!edges[it->second].used) {
                    next = it->second;
                    break;
                }
            if (next == edges.size()) break;
            e = next;
        }
        // At tolerance 1 a lone pixel shrinks to two points and is dropped, since an area needs at
        // least three.
        Polygon simple = SimplifyLoop(loop, tolerance);
        if (simple.size() >= 3) loops.push_back(std::move(simple));
    }
    return loops;
}

// Counts the edges crossed to the right of p. In a square from 0 to 10 with a hole from 4 to 6,
// (5, 5) crosses two and is outside, while (2, 5) crosses three and is inside. The comparison of
// the y values skips horizontal edges, so the division never has a zero divisor.
bool InsideLoops(const std::vector<Polygon>& loops, Vec2 p) {
    bool inside = false;
    for (const Polygon& poly : loops) {
        const size_t n = poly.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = poly[i], b = poly[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

std::vector<float> DistanceToOpaque(const SDL_Surface* s, int pad, Uint8 threshold) {
    const int w = s->w + 2 * pad, h = s->h + 2 * pad;
    // Large but finite, since infinity minus infinity in Transform1D would give NaN. With no
    // opaque pixel, the results are about 1e10.
    const float inf = 1e20f;
    std::vector<float> grid(static_cast<size_t>(w) * h, inf);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (AlphaAt(s, x, y) >= threshold) grid[static_cast<size_t>(y + pad) * w + x + pad] = 0;
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    // Squared distances add up per axis: a cell 3 across and 4 down from the only opaque pixel
    // gets 16 from the column pass, then 9 more from the row pass, and the root of 25 is 5. The
    // root must wait for the second pass.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f.data(), d.data(), h, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        float* row = &grid[static_cast<size_t>(y) * w];
        std::copy(row, row + w, f.begin());
        Transform1D(f.data(), d.data(), w, v, z);
        for (int x = 0; x < w; ++x) row[x] = std::sqrt(d[x]);
    }
    return grid;
}

}  // namespace app
