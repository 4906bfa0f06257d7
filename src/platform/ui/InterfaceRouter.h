#pragma once
// Routes every pointer to the interface (frame step 3, before the world), each press on its
// own; a target already pressed by one pointer takes no second one. A press goes to the
// topmost element's pointer target (see PointerTarget.h), which gets OnPressBegin, OnPressHeld
// every following frame, OnPressEnd at the release and OnClick when the release lands on the
// same target. Inside a scroll view, a press that moves beyond the drag threshold along a way
// the view scrolls ends for its target without a click and drags the scroll view instead; a
// move across it (up out of a sideways strip) stays with the target.
namespace app {

class Node;

class InterfaceRouter {
  public:
    /// The node holding the primary pointer's interface press (else any); null when none.
    static Node* PressedNode();
    /// The node holding pointer `pointerId`'s interface press; null when none.
    static Node* PressedNode(int pointerId);
    /// The node that takes a press on `element` (the nearest pointer target at or above it).
    static Node* TargetOf(Node* element);
};

}  // namespace app
