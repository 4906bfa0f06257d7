#pragma once
// One placed sticker as saved with its scene's progress.
#include <string>

#include "platform/core/Math.h"
#include "platform/save/SaveValue.h"

namespace app {

struct PaintItemPositionData {
    std::string buttonId;  ///< the sticker family
    std::string spriteId;  ///< the variant within the family
    Vec3 itemPosition;     ///< world position, picture offset included
    int order = 0;         ///< layer offset; may be negative
};
RUNTIME_SAVE_RECORD(PaintItemPositionData, buttonId, spriteId, itemPosition, order)

}  // namespace app
