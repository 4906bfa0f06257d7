#pragma once
// The pointers: the mouse is one, every finger on the screen another, each with its own
// number (-1 the mouse, fingers 0, 1, ... by the lowest number free when they go down). Events
// of a frame are gathered in step 2 and turned into this frame's state at the start of step 3,
// so every query below answers the same for the whole frame. Positions are pixels from the
// lower-left corner. Mouse events that SDL makes from touches, and touches it makes from the
// mouse, are ignored so that one finger never counts twice.
//
// "The pointer" without a number is the primary one: the first pointer down while none was
// held, until it lifts; with none held it follows the mouse.
#include <vector>

#include "platform/core/Math.h"

namespace app {

struct PointerTransition {
    /// Cancel: the press ends without a release (the window lost focus, the app went to the
    /// background); it ends for its target and clicks nothing.
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 screen;
    int pointerId;  ///< -1 mouse, else the finger's number
};

class Input {
  public:
    /// The primary pointer is down now.
    static bool PointerHeld();
    /// Went down during this frame (also when it went up again in the same frame).
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    static Vec2 PointerPosition();
    /// -1 for the mouse, 0 for the first finger.
    static int PointerId();
    /// Fingers on the screen now.
    static int TouchCount();
    /// Pointer `pointerId` is down now.
    static bool PointerHeld(int pointerId);
    /// Pointer `pointerId` went down during this frame.
    static bool PointerDownThisFrame(int pointerId);
    /// Where pointer `pointerId` is (or was last seen).
    static Vec2 PointerPosition(int pointerId);
    /// The numbers of the pointers down now, in the order they went down.
    static const std::vector<int>& HeldPointers();
    /// This frame's pointer changes in the order they happened.
    static const std::vector<PointerTransition>& FrameTransitions();
    /// Mouse wheel steps of this frame (y > 0: away from the user, x > 0: to the right).
    static Vec2 WheelThisFrame();
    /// Real time (the main clock's) of the last frame with pointer, wheel or key input; 0 before
    /// any.
    static double LastInputTime();
};

}  // namespace app
