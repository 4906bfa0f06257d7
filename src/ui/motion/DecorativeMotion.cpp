#include "ui/motion/DecorativeMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace app::DecorativeMotion {

bool Resting() {
    return Clock::Main().RealTime() - Input::LastInputTime() >= kRestAfter;
}

// The wait ends on real time, at the beat by which the game time will have passed: a wait on the
// game time first would end at a moment of each decoration's own, and the loop would wake for
// every one of them.
Task Wait(float seconds) {
    const Clock& clock = Clock::Main();
    const double due = clock.Time() + seconds - kSlack;
    do {
        // While the game time stands still, when it will have passed is not known.
        if (clock.TimeScale() <= 0) co_await WaitSeconds(static_cast<float>(due - clock.Time()));
        const double left = std::max(0.0, due - clock.Time());
        const double reached =
            clock.RealTime() + (clock.TimeScale() > 0 ? left / clock.TimeScale() : 0.0);
        const double beat = std::ceil(reached / kBeat) * kBeat;
        co_await WaitRealSeconds(static_cast<float>(beat - clock.RealTime()));
    } while (clock.Time() < due);
    if (Resting()) co_await WaitWhile(Resting);
}

}  // namespace app::DecorativeMotion
