#pragma once
// A rotation as a unit quaternion (x, y, z, w), for values exchanged with 3D tools and files.
// Nodes rotate about the view axis only; AboutViewAxis gives that rotation as a quaternion.
#include <cmath>

#include "platform/core/Math.h"

namespace app {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion Identity() { return {}; }
    /// Rotation by `degrees` counter-clockwise about the z (view) axis.
    static Quaternion AboutViewAxis(float degrees) {
        const float half = degrees * kDegToRad * 0.5f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
};

}  // namespace app
