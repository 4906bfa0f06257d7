#pragma once
// Two fingers on one sticker or on the picture: how the pair moved, grew and turned between
// where it began and where it is now, in world units.
#include "platform/core/Math.h"

namespace app {

struct FingerPair {
    Vec2 a, b;
    Vec2 Middle() const { return (a + b) * 0.5f; }
};

struct PairChange {
    float scale = 1;  ///< distance now over distance then
    float turn = 0;   ///< degrees, counter-clockwise
    Vec2 move;        ///< of the middle
};

/// The change from `from` to `to`; fingers that began on one point neither scale nor turn.
PairChange ChangeBetween(const FingerPair& from, const FingerPair& to);

/// `p` turned by `degrees` counter-clockwise and scaled by `scale` about `centre`.
Vec2 TurnAbout(Vec2 p, Vec2 centre, float degrees, float scale);

}  // namespace app
