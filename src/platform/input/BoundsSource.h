#pragma once
// A component that gives its node a rectangle of its own (an interface layout rectangle, for
// one): a box hit shape without a size or sprite takes it, without knowing who provides it.
#include "platform/core/Math.h"

namespace app {

class BoundsSource {
  public:
    /// The rectangle in the node's local frame.
    virtual Rect LocalRect() const = 0;

  protected:
    ~BoundsSource() = default;
};

}  // namespace app
