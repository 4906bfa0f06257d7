/*
 * Hit tests and distances for a polygon in the node's local units. World points are first brought
 * into the local frame, then compared with the component's own points or, when there are fewer
 * than three, with the sprite's outline.
 */
#include "platform/input/PolygonHitShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteView.h"

namespace app {

RUNTIME_COMPONENT(PolygonHitShape) {
    t.Field("points", &PolygonHitShape::points);
}

std::vector<Polygon> PolygonHitShape::Loops() const {
    if (points.size() >= 3) return {points};
    const SpriteView* sv = GetComponent<SpriteView>();
    return sv ? sv->sprite.Outline() : std::vector<Polygon>{};
}

bool PolygonHitShape::Contains(Vec2 world) const {
    const Vec2 local = ToLocal(world);
    if (points.size() >= 3) return InsideLoops({points}, local);
    const SpriteView* sv = GetComponent<SpriteView>();
    if (!sv || !sv->sprite) return false;
    const Rect b = sv->sprite.LocalBounds();
    // The bounds test comes first because it is cheaper than walking the outline.
    return b.Contains(local) && InsideLoops(sv->sprite.Outline(), local);
}

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // `t` is the nearest point's place along the segment. For a = (0, 0), b = (10, 0), p = (13, 4)
    // it clamps from 1.3 to 1, giving distance 5. A segment of no length keeps t = 0 and measures
    // to `a`.
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

// Measured in the local frame and brought back to world units by how far one world unit
// reaches there (nodes scale evenly).
float PolygonHitShape::DistanceTo(Vec2 world) const {
    if (Contains(world)) return 0;
    const std::vector<Polygon> loops = Loops();
    const Vec2 local = ToLocal(world);
    const Vec2 step = ToLocal({world.x + 1, world.y});
    const float localPerWorld = std::hypot(step.x - local.x, step.y - local.y);
    // Without loops this stays infinite, beyond any finite margin.
    float best = std::numeric_limits<float>::infinity();
    for (const Polygon& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i)
            best = std::min(best, SegmentDistance(local, loop[i], loop[(i + 1) % loop.size()]));
    // On a node scaled by 2, one world unit is 0.5 local, so a local distance of 1 becomes 2 world
    // units.
    return localPerWorld > 0 ? best / localPerWorld : best;
}

}  // namespace app
