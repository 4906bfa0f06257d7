/*
 * Measures how a pair of points moved, scaled and turned, and applies a turn and scale to a single
 * point. TurnAbout takes both values in the units ChangeBetween returns, so one can feed the
 * other.
 */
#include "session/gestures/FingerPair.h"

#include <cmath>
#include <numbers>

namespace app {

PairChange ChangeBetween(const FingerPair& from, const FingerPair& to) {
    const Vec2 d0 = from.b - from.a, d1 = to.b - to.a;
    PairChange c;
    c.move = to.Middle() - from.Middle();
    const float l0 = d0.Length(), l1 = d1.Length();
    if (l0 < 1e-4f || l1 < 1e-4f) return c;
    c.scale = l1 / l0;
    float turn = std::atan2(d1.y, d1.x) - std::atan2(d0.y, d0.x);
    // The shorter way round: a pair passing the half turn does not jump by a whole one.
    if (turn > std::numbers::pi_v<float>) turn -= 2 * std::numbers::pi_v<float>;
    // From 170 to -170 degrees the raw difference is -340, which becomes 20.
    if (turn < -std::numbers::pi_v<float>) turn += 2 * std::numbers::pi_v<float>;
    c.turn = turn * 180 / std::numbers::pi_v<float>;
    return c;
}

Vec2 TurnAbout(Vec2 p, Vec2 centre, float degrees, float scale) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    // For example, (2, 0) turned by 90 degrees at scale 1.5 about the origin lands on (0, 3).
    const Vec2 d = (p - centre) * scale;
    return centre +
           Vec2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

}  // namespace app
