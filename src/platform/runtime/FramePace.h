#pragma once
// How long the main loop waits after a frame. A frame that changes nothing and sees no event,
// with every task, timer and tween waiting for a known time, is followed by a rest until the
// first of those times (at most kLongestRest): an event ends it at once, and the time rested
// counts in full as game time. Otherwise frames come at the target rate, and at a third of it
// once nothing has changed and no event come for kStillAfter: a wait on a condition, which only
// a frame can test, keeps that pace.
#include "platform/time/Deadlines.h"

namespace app {

class Clock;

class FramePace {
  public:
    static constexpr double kLongestRest = 0.25;
    static constexpr double kStillAfter = 0.25;

    struct Frame {
        double start = 0, end = 0;  ///< seconds on a steady clock
        /// Drew, changed something visible or saw an event.
        bool active = false;
        /// The waits of the tasks, timers and tweens; read only for a frame that is not active.
        Deadlines waits;
    };
    struct Wait {
        double seconds = 0;
        bool wakeOnEvent = false;  ///< an event ends the wait early
        bool rest = false;         ///< nothing moves meanwhile
    };

    /// The wait after `frame`, whose waits are on `clock`.
    Wait After(const Frame& frame, const Clock& clock, int framesPerSecond);

  private:
    double lastActive_ = -Deadlines::kNever;
};

}  // namespace app
