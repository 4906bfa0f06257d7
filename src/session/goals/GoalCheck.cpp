#include "session/goals/GoalCheck.h"

#include <cmath>

namespace app::goals {
namespace {

// Within a hair of the segment a-b: the edge belongs to the shape whatever the rounding.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    constexpr float kEdge = 1e-4f;
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 nearest(a.x + ab.x * t, a.y + ab.y * t);
    return Vec2::Distance(nearest, p) <= kEdge;
}

}  // namespace

bool InsideShape(const RegionShape& shape, Vec2 p) {
    const auto& pts = shape.points;
    if (pts.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        if (OnSegment(a, b, p)) return true;
        // Even-odd rule: count the edges a ray to the right of p crosses.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool InsideRegion(const std::vector<RegionShape>& region, Vec2 p) {
    for (const RegionShape& s : region)
        if (InsideShape(s, p)) return true;
    return false;
}

}  // namespace app::goals
