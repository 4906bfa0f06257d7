#pragma once
// A hit shape bounded by a polygon in the node's local units. Added without points, it follows
// the outline of the opaque part of the node's sprite (traced once per sprite), so a press on a
// transparent part of the picture does not hit it. It keeps following the sprite if that changes.
#include <vector>

#include "platform/input/HitShape.h"
#include "platform/render/AlphaTrace.h"

namespace app {

class PolygonHitShape : public HitShape {
  public:
    /// Local points of one loop; empty: the sprite's traced outline.
    std::vector<Vec2> points;

    void SetPoints(std::vector<Vec2> p) { points = std::move(p); }
    /// The loops in use (the points given, or the traced outline).
    std::vector<Polygon> Loops() const;
    bool Contains(Vec2 world) const override;
    float DistanceTo(Vec2 world) const override;
};

}  // namespace app
