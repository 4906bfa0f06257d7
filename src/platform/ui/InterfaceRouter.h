#pragma once
// Routes the pointer to the interface (frame step 3, before the world): a press goes to the
// topmost element's pointer target (see PointerTarget.h), which gets OnPressBegin, OnPressHeld
// every following frame, OnPressEnd at the release and OnClick when the release lands on the
// same target. Inside a scroll view, a press that moves beyond the drag threshold along a way
// the view scrolls ends for its target without a click and drags the scroll view instead; a
// move across it (up out of a sideways strip) stays with the target.
namespace app {

class Node;

class InterfaceRouter {
  public:
    /// The node holding the current interface press; null when none.
    static Node* PressedNode();
    /// The node that takes a press on `element` (the nearest pointer target at or above it).
    static Node* TargetOf(Node* element);
};

}  // namespace app
