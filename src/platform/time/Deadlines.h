#pragma once
// When the things that wait (tasks, timers, tweens) are next due, so that the main loop, with
// nothing moving, can sleep until then instead of testing them every frame.
#include <limits>

namespace app {

class Clock;

/// When one wait is over, where that is known without testing it.
struct WaitDue {
    enum class On { Condition, GameTime, RealTime };
    /// A wait on a condition has no known end: only a frame can test it.
    On on = On::Condition;
    double at = 0;  ///< seconds on that clock
};

/// The earliest end of the known waits on each clock, and whether any waits on a condition.
struct Deadlines {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double gameTime = kNever, realTime = kNever;
    bool conditions = false;

    void Add(const WaitDue& due);
    /// Real seconds from the start of `clock`'s current frame until the first deadline is
    /// reached, at its present time scale (a game time deadline never comes while the time
    /// stands still); kNever when nothing is due.
    double RealSecondsLeft(const Clock& clock) const;
};

}  // namespace app
