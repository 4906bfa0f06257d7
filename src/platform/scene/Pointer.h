#pragma once
#include "platform/core/Math.h"

namespace app {

/// One pointer (mouse or first finger) as components see it.
struct PointerEvent {
    Vec2 screenPosition;  ///< pixels from the lower-left corner of the window
    Vec2 worldPosition;   ///< through the main camera
    Vec2 screenDelta;     ///< movement since the last frame, in pixels
    int pointerId = 0;    ///< -1 mouse, 0.. touch fingers
};

}  // namespace app
