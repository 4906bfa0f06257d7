/*
 * Evaluates one easing curve by closed formula; t is used as given, without clamping, so callers
 * keep it in [0, 1].
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace app {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        // c3 = c1 + 1 makes the curve start at exactly 0. It overshoots to about 1.1 near t = 0.58
        // before settling at 1, so setters must accept progress above 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1) / 2;
    }
    return t;
}

}  // namespace app
