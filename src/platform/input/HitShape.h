#pragma once
// A shape on a node that receives presses. The pointer router asks it whether a point (in the
// space its node lives in: world units, or canvas units under an interface canvas) lies inside.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SlotList.h"
#include "platform/scene/Component.h"

namespace app {

class HitShape : public Component {
  public:
    /// True when the point, in the node's parent space chain (world position), is inside.
    virtual bool Contains(Vec2 world) const = 0;
    /// World distance from the point to the shape's outline, 0 inside; the default knows only
    /// inside (0) and outside (infinity).
    virtual float DistanceTo(Vec2 world) const;

    /// A shape that takes presses within the router's pick margin around it, not only inside.
    bool picksBeside = false;

    /// The draw order it is picked by: its node's sprite view, else the lowest order.
    int PickOrder() const;
    /// Tie-break between equal orders: the sprite view's creation order, else its own.
    unsigned long long PickSerial() const;
    /// True when `a` lies below `b` for picking.
    static bool Below(const HitShape* a, const HitShape* b);

    /// Every enabled shape on an active node.
    static const std::vector<HitShape*>& All();

    HitShape();
    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The point in the node's local frame, with the sprite view's flip undone.
    Vec2 ToLocal(Vec2 world) const;

  private:
    unsigned long long serial_;
    std::size_t slot_ = 0;  // place among the enabled shapes
    using List = SlotList<HitShape, &HitShape::slot_>;
    static List& Shapes();
};

}  // namespace app
