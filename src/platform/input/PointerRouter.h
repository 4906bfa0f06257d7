#pragma once
// Routes every pointer (the mouse, each finger) to world hit shapes, each press on its own (frame
// step 3, after the interface has had its turn):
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

namespace app {

class HitShape;
class Node;
class Component;

class PointerRouter {
  public:
    /// How far beside a shape that picks beside a press still reaches it, as a part of the
    /// screen's height (so it is the same finger's width at every resolution).
    static inline float pickMargin = 0;

    /// The world shape a press at a world point goes to; null when none. Among the shapes that
    /// pick beside and lie within the margin the nearest wins, at equal distance the topmost;
    /// a shape containing the point and drawn above that one still takes it.
    static HitShape* PickWorld(Vec2 world);
    /// The node holding the primary pointer's world press (else any press); null when none.
    static Node* PressedNode();
    /// The node holding pointer `pointerId`'s world press; null when none.
    static Node* PressedNode(int pointerId);
    /// Hands the current press of `e.pointerId` to a world node (one just made under the
    /// finger, or one a second finger joins): the node holding it so far gets
    /// OnPressEnd, the new one OnPressBegin now and the rest of the press as if it had begun
    /// on it.
    static void BeginPress(Node* node, const PointerEvent& e);
    /// A pointer event at a screen point, with its world point through the main camera.
    static PointerEvent MakeEvent(Vec2 screen, Vec2 delta, int pointerId);

    enum class Hook { Begin, Held, End, Click };
    /// Calls one pointer hook on every active, enabled component of `node`.
    static void Deliver(Node* node, Hook hook, const PointerEvent& e);
};

/// True when the node lies under an interface canvas (set by the interface layer).
bool IsInterfaceNode(const Node* node);

}  // namespace app
