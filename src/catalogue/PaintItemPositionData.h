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
    // Optional in the file: older saves have none and load at the catalogue size, unturned;
    // older builds read past them.
    float scale = 1;     ///< times the catalogue size
    float rotation = 0;  ///< degrees, counter-clockwise
    bool flipX = false;  ///< mirrored left to right
};
RUNTIME_SAVE_RECORD(PaintItemPositionData, buttonId, spriteId, itemPosition, order, scale, rotation,
                    flipX)

}  // namespace app
