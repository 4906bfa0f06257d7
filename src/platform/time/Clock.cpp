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
    delta_ = std::min(realDelta_, kMaxDelta) * timeScale_;
    time_ += delta_;
    ++frame_;
}

void Clock::Reset() {
    *this = Clock();
}

}  // namespace app
