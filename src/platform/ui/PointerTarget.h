#pragma once
// Marks interface components that take the pointer (buttons, event triggers, scroll views).
// A press on an element goes to the nearest node at or above it that has such a component
// (or a hit shape); without one it goes to the element's own node.
namespace app {

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
};

}  // namespace app
