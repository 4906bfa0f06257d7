#pragma once
// Starts the runtime for a benchmark: a manual clock and no console log. Headless on SDL's
// dummy driver, or in a real window when one is asked for and a display is there.
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace app::bench {

enum class Window { Headless, DisplayIfAny };

inline void StartRuntime(Window window = Window::Headless) {
    const bool onDisplay = window == Window::DisplayIfAny && std::getenv("DISPLAY");
    if (!onDisplay) setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::SetConsole(false);
    RuntimeOptions o;
    o.manualClock = true;
    o.hidden = !onDisplay;
    Runtime::Get().Init(o);
}

}  // namespace app::bench
