#pragma once
// A rectangular hit shape in the node's local units, centred on `offset`. With no size it
// covers the node's sprite (or, on an interface node, its layout rectangle).
#include "platform/input/HitShape.h"

namespace app {

class BoxHitShape : public HitShape {
  public:
    /// Zero: the sprite's (or layout rectangle's) bounds.
    Vec2 size;
    Vec2 offset;

    /// The rectangle in use, in local units.
    Rect LocalBox() const;
    bool Contains(Vec2 world) const override;
};

}  // namespace app
