/*
 * Runs each saved record against its scene's goals, with the saved placements counted, and
 * collects the scene indices that pass.
 */
#include "session/goals/SceneStars.h"

#include "session/goals/SavedProgressTags.h"

namespace app::goals {

std::vector<int> CompletedBySavedProgress(const std::vector<std::shared_ptr<SceneData>>& scenes,
                                          const std::map<int, PaintSceneData>& progress) {
    std::vector<int> done;
    for (const auto& [index, record] : progress) {
        if (index < 0 || index >= static_cast<int>(scenes.size())) continue;
        const SceneData& scene = *scenes[static_cast<size_t>(index)];
        // A scene without goals would count as complete, so it is left out before the check.
        if (scene.isFreedom || scene.goals.empty()) continue;
        if (SavedProgressComplete(scene, record, true)) done.push_back(index);
    }
    return done;
}

}  // namespace app::goals
