#pragma once
// The motion of a sticker that comes alive on a press: a vehicle drives a little way and comes
// back, a balloon rises slowly, bobs and settles again. Both are offsets from where the sticker
// rests, as functions of the time into the motion, so uneven frames cannot make a sticker creep
// and the last frame puts it back exactly; the saved placement never sees them.
#include <string>

#include "platform/core/Math.h"

namespace app {

struct AliveMotion {
    enum class Kind { None, Drive, Float };
    Kind kind = Kind::None;
    /// +1 drives to the right, -1 to the left.
    float direction = 1;

    /// The kind named by a variant's "alive" field; None for blank or unknown.
    static Kind KindOf(const std::string& alive);
    /// A motion for a sticker resting at `rest`: a vehicle drives towards the wider side of
    /// `area`, so the way out fits.
    static AliveMotion For(Kind kind, Vec2 rest, const Rect& area);

    double Duration() const;
    bool Over(double elapsed) const { return kind == Kind::None || elapsed >= Duration(); }
    /// Offset from the rest position `elapsed` seconds in; zero once over.
    Vec2 Offset(double elapsed) const;
};

/// `offset` cut so that a sticker resting at `rest` stays inside `area` (a sticker that already
/// rests outside is not taken further out).
Vec2 OffsetInsideArea(Vec2 rest, Vec2 offset, const Rect& area);

}  // namespace app
