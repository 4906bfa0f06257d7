#pragma once
// The pace of decorative motion (pulses, picture flips, turning animals): every step waits for
// one shared, modest beat, so that many decorations cost one drawn frame per beat rather than
// one each, and the motion rests once nobody has touched the screen for a minute, so that a
// picture left alone is still and costs no drawing. The next touch wakes it.
#include "platform/tasks/Task.h"

namespace app::DecorativeMotion {

/// Seconds between two beats (real time).
inline constexpr double kBeat = 0.25;
/// Seconds a step may come early: a decoration that stepped on a beat, a frame late, and waits
/// whole beats again keeps to the beat instead of slipping to the one after.
inline constexpr double kSlack = 0.05;
/// Seconds without input after which decorations rest.
inline constexpr double kRestAfter = 60;

/// True while decorations rest.
bool Resting();
/// Waits `seconds` of game time, then for the next beat, and while resting, for input: the wait
/// of decorations that many nodes run each on their own timer.
Task Wait(float seconds);

}  // namespace app::DecorativeMotion
