#pragma once
// Routes the pointer to world hit shapes (frame step 3, after the interface has had its turn):
//   OnPressBegin  to the components of the node whose shape is topmost (by draw order) where
//                 the press went down
//   OnPressHeld   to the same components every following frame while the pointer stays down,
//                 wherever it is
//   OnPressEnd    to them when it is released, wherever that is
//   OnClick       after OnPressEnd, when the release is on the same node's shape
// A world press is delivered even when an interface element is under the pointer.
// Shapes on interface nodes take part in the interface's routing instead.
#include "platform/core/Math.h"
#include "platform/scene/Pointer.h"

namespace bix {

class HitShape;
class Node;
class Component;

class PointerRouter {
  public:
    /// The topmost world shape at a world point; null when none.
    static HitShape* PickWorld(Vec2 world);
    /// The node holding the current world press; null when none.
    static Node* PressedNode();
    /// A pointer event at a screen point, with its world point through the main camera.
    static PointerEvent MakeEvent(Vec2 screen, Vec2 delta, int pointerId);

    enum class Hook { Begin, Held, End, Click };
    /// Calls one pointer hook on every active, enabled component of `node`.
    static void Deliver(Node* node, Hook hook, const PointerEvent& e);
};

/// True when the node lies under an interface canvas (set by the interface layer).
bool IsInterfaceNode(const Node* node);

}  // namespace bix
