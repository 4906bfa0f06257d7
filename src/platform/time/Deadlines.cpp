/*
 * Keeps the earliest deadline per clock and turns them into real seconds to wait.
 */
#include "platform/time/Deadlines.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace app {

void Deadlines::Add(const WaitDue& due) {
    switch (due.on) {
        case WaitDue::On::Condition:
            conditions = true;
            break;
        case WaitDue::On::GameTime:
            gameTime = std::min(gameTime, due.at);
            break;
        case WaitDue::On::RealTime:
            realTime = std::min(realTime, due.at);
            break;
    }
}

double Deadlines::RealSecondsLeft(const Clock& clock) const {
    double left = realTime - clock.RealTime();
    // A game deadline 2 s ahead at scale 0.5 is 4 real seconds away; scale 0 is left out, which
    // also avoids dividing by it.
    if (gameTime != kNever && clock.TimeScale() > 0)
        left = std::min(left, (gameTime - clock.Time()) / clock.TimeScale());
    return std::max(0.0, left);
}

}  // namespace app
