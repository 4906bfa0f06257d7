#pragma once
// The height of an animal sticker's jump above where it stands. The session's curve is the
// rate of climb over one hop, so the height is the curve's integral: each hop comes back to
// the height it began at, however long the frames were. The scale keeps the height that one
// step of the curve per frame gives at the game's 60 frames a second.
#include "platform/data/Curve.h"

namespace app {

struct AnimalHop {
    const Curve& curve;
    float multiplier;  ///< the session's animalMoveCaveMultiply
    float hopTime;     ///< seconds of one hop (animalMoveTime)
    int count;         ///< hops in one jump

    /// Lift above the start height `elapsed` seconds into the jump; 0 once the jump is over.
    float Lift(double elapsed) const;
    bool Over(double elapsed) const { return !(hopTime > 0) || elapsed >= hopTime * count; }
};

/// `lift` cut so that a sticker resting at `restY` does not leave [bottom, top] (one that
/// already stands outside, after the whole picture was moved, is not taken further out).
float LiftInsideBorder(float restY, float lift, float bottom, float top);

}  // namespace app
