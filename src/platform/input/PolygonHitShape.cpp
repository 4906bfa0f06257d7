#include "platform/input/PolygonHitShape.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteView.h"

namespace bix {

BIX_COMPONENT(PolygonHitShape) {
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
    return b.Contains(local) && InsideLoops(sv->sprite.Outline(), local);
}

}  // namespace bix
