#pragma once
// The interface ray cast: every element under a screen point, topmost first. Elements are
// widgets with raycastTarget on and hit shapes on interface nodes, in active subtrees that no
// GroupFade stops from catching the pointer.
#include <vector>

#include "platform/core/Math.h"

namespace app {

class Component;
class Node;

struct InterfaceHit {
    Node* node;
    Component* element;  ///< the widget or hit shape that was hit
    int layer;           ///< the node's layer
};

class InterfaceRaycast {
  public:
    /// Every element under `screen` (pixels from the lower-left corner), topmost first.
    static std::vector<InterfaceHit> All(Vec2 screen);
    /// True when some element under `screen` lies on a layer other than `ignoreLayer`
    /// (-1: ignore none).
    static bool AnyAt(Vec2 screen, int ignoreLayer = -1);
    /// True only in the frame in which a press (mouse button or first finger) goes down over an
    /// element on a layer other than `ignoreLayer`: the rule of IsPointerOverUI.
    static bool PressBeganOverInterface(int ignoreLayer = -1);
};

}  // namespace app
