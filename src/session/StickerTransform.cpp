#include "session/StickerTransform.h"

#include <algorithm>
#include <cmath>

namespace app {

StickerTransform StickerTransform::Normalised() const {
    StickerTransform t = *this;
    // A damaged or hand-edited save may hold anything: no sticker vanishes or fills the screen.
    t.scale = std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0f;
    t.rotation = std::isfinite(rotation) ? std::remainder(rotation, 360.0f) : 0.0f;
    return t;
}

}  // namespace app
