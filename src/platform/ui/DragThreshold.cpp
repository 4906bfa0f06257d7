/*
 * Follows the current screen: a shorter side of 1080 gives 10.8, below 800 the floor holds.
 */
#include "platform/ui/DragThreshold.h"

#include <algorithm>

#include "platform/render/Screen.h"

namespace app {
float DragThreshold() {
    return std::max(8.0f, 0.01f * static_cast<float>(std::min(Screen::Width(), Screen::Height())));
}
}  // namespace app
