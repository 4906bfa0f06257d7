/*
 * Applies the authoring operations to a whole scene and reports repeated family ids.
 */
#include "catalogue/SceneData.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace app {

void SceneData::SetSpriteDatas() {
    for (PaintItemData& family : paintItemDatas) family.SetSpriteDatas();
}

void SceneData::Check() const {
    std::vector<std::string> seen;
    for (const PaintItemData& family : paintItemDatas) {
        // The first holder of an id passes; three families with one id give two error lines.
        if (std::find(seen.begin(), seen.end(), family.buttonId) != seen.end()) {
            Log::Error("buttonId 重复:" + family.buttonId);
        } else {
            seen.push_back(family.buttonId);
        }
    }
}

}  // namespace app
