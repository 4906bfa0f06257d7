#include "platform/runtime/FramePace.h"

#include <algorithm>

namespace app {

FramePace::Wait FramePace::After(const Frame& frame, const Clock& clock, int framesPerSecond) {
    if (frame.active) lastActive_ = frame.end;
    const double spent = frame.end - frame.start;
    if (!frame.active && !frame.waits.conditions) {
        const double due = frame.waits.RealSecondsLeft(clock) - spent;
        // A deadline within the frame's own time is met by the usual pace.
        if (due > 1.0 / framesPerSecond - spent) return {std::min(due, kLongestRest), true, true};
    }
    const bool still = frame.end - lastActive_ > kStillAfter;
    const double budget = (still ? 3.0 : 1.0) / framesPerSecond;
    return {std::max(0.0, budget - spent), still, false};
}

}  // namespace app
