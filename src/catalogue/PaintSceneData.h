#pragma once
// The saved progress of one scene: its placed stickers and the picture offset.
#include <vector>

#include "catalogue/PaintItemPositionData.h"
#include "platform/core/Math.h"
#include "platform/save/SaveValue.h"

namespace app {

struct PaintSceneData {
    int sceneIndex = 0;                                 ///< index in the scene catalogue
    std::vector<PaintItemPositionData> paintItemsData;  ///< in placed-sticker order
    Vec3 offset;                                        ///< displacement by the move buttons
};
RUNTIME_SAVE_RECORD(PaintSceneData, sceneIndex, paintItemsData, offset)

}  // namespace app
