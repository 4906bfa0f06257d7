/*
 * Folds height and layer step into one integer: y 1.5 with offset 2 gives -150 + 200 = 50.
 */
#include "session/DrawOrder.h"

#include <cmath>

namespace app {

int AutoOrderFor(float worldY) {
    const float product = worldY * -100.0f;
    return static_cast<int>(std::nearbyint(product));
}

int DrawOrderFor(float worldY, int offsetOrder) {
    return AutoOrderFor(worldY) + 100 * offsetOrder;
}

}  // namespace app
