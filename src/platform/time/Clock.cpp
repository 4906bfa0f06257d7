/*
 * Advances game and real time by one frame, limiting stalls but not chosen rests.
 */
#include "platform/time/Clock.h"

#include <algorithm>

namespace app {

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

void Clock::Advance(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    realDelta_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    const double rested = std::min(rested_, realDelta);
    rested_ = 0;
    // A frame of 0.5 s with 0.3 s rested counts 0.1 + 0.3 = 0.4 s at scale 1.
    delta_ = static_cast<float>(
        (std::min(realDelta - rested, static_cast<double>(kMaxDelta)) + rested) * timeScale_);
    time_ += delta_;
    ++frame_;
}

void Clock::Reset() {
    *this = Clock();
}

}  // namespace app
