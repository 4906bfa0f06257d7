/*
 * Passes on the runtime's screen size, replacing each side that is not positive by itself.
 */
#include "platform/render/Screen.h"

#include "platform/runtime/Runtime.h"

namespace app {

int Screen::Width() {
    const int w = Runtime::Get().ScreenWidth();
    return w > 0 ? w : 1280;
}

int Screen::Height() {
    const int h = Runtime::Get().ScreenHeight();
    return h > 0 ? h : 720;
}

}  // namespace app
