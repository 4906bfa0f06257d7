#include "session/goals/SavedProgressTags.h"

#include <algorithm>
#include <cctype>

#include "session/goals/GoalCheck.h"

namespace app::goals {
namespace {

// As the sticker registry files them: a blank tag is no tag.
bool Tagged(const std::string& tag) {
    return std::any_of(tag.begin(), tag.end(), [](unsigned char c) { return !std::isspace(c); });
}

}  // namespace

SavedTags TagsOfSavedProgress(const SceneData& scene, const PaintSceneData& progress,
                              bool withPlacements) {
    SavedTags tags;
    if (withPlacements)
        for (const PaintItemPositionData& p : progress.paintItemsData)
            for (const PaintItemData& family : scene.paintItemDatas) {
                if (family.buttonId != p.buttonId) continue;
                // A placement of a variant no longer in the catalogue is skipped at load.
                for (const SpriteData& v : family.spriteDatas)
                    if (v.spriteId == p.spriteId && Tagged(v.tag))
                        tags[v.tag].push_back(p.itemPosition);
            }
    for (const StaticSpriteData& d : scene.staticItems)
        if (Tagged(d.tag)) tags[d.tag].push_back(d.position + progress.offset);
    return tags;
}

bool SavedProgressComplete(const SceneData& scene, const PaintSceneData& progress,
                           bool withPlacements) {
    return AllMet(scene.goals, scene.regions, TagsOfSavedProgress(scene, progress, withPlacements),
                  [](const Vec3& p) { return p; });
}

}  // namespace app::goals
