#pragma once
// Walks a canvas's active nodes in draw order (a node before its children, elder siblings
// first), carrying the GroupFade alpha and raycast blocking from above.
#include <functional>

namespace app {

class Canvas;
class Node;

struct InterfaceVisit {
    Node* node;
    float alpha;       ///< product of the GroupFade alphas at and above the node
    bool raycastable;  ///< no GroupFade at or above blocks raycasts
};

/// Calls `visit` for every active node under `canvas` (its own node first). A visit that
/// returns false skips the node's children.
/// `leave`, when given, runs after a visited node's children.
void WalkInterface(Canvas* canvas, const std::function<bool(const InterfaceVisit&)>& visit,
                   const std::function<void(Node*)>& leave = nullptr);

}  // namespace app
