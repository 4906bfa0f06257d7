#include "ui/motion/DecorativeMotion.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace app::DecorativeMotion {

bool Resting() {
    return Clock::Main().RealTime() - Input::LastInputTime() >= kRestAfter;
}

Task Wait(float seconds) {
    co_await WaitSeconds(seconds);
    const double beat = std::ceil(Clock::Main().RealTime() / kBeat) * kBeat;
    co_await WaitUntil([beat] { return Clock::Main().RealTime() >= beat && !Resting(); });
}

}  // namespace app::DecorativeMotion
