// GameControl: the scene completion check. Requests merge into one check, one frame later.
#include <algorithm>

#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/goals/GoalCheck.h"
#include "sound/PlaySound.h"
#include "tools/GameTools.h"

namespace app {

// Calls made while a check is waiting return at the flag, so ten edits in one frame cost one pass
// over the goals. Free mode starts no check.
void GameControl::CheckSceneComplete() {
    if (isFreedom || isCheckingSceneComplete) return;
    StartTask("StartCheckSceneComplete", StartCheckSceneComplete());
    isCheckingSceneComplete = true;
}

// Measured afresh from the stickers' present positions, for both the completion check and the
// hint. An index outside the catalogue gives an empty list.
std::vector<goals::GoalProgress> GameControl::CurrentGoalProgress() const {
    if (curSceneIndex < 0 || curSceneIndex >= static_cast<int>(sceneDataList.size())) return {};
    const SceneData& scene = *sceneDataList[static_cast<size_t>(curSceneIndex)];
    return goals::ProgressOfAll(scene.goals, scene.regions, PaintItem::tagItemDic,
                                [](const PaintItem* p) { return p->GetNode()->Position(); });
}

Task GameControl::StartCheckSceneComplete() {
    co_await NextFrame();
    // Lowered before the goals are read, so a change made from here on can ask for a new check.
    isCheckingSceneComplete = false;
    // The mode is tested again because it may have changed during the frame's wait; both signs are
    // then hidden.
    if (isFreedom) {
        GameTools::SetObjActive(unCompleteRoot.Get(), false);
        GameTools::SetObjActive(completeRoot.Get(), false);
        co_return;
    }
    const std::vector<goals::GoalProgress> progress = CurrentGoalProgress();
    // An empty list counts as complete, since all_of holds when there is nothing to test.
    const bool complete = std::all_of(progress.begin(), progress.end(),
                                      [](const goals::GoalProgress& g) { return g.Met(); });
    GameTools::SetObjActive(unCompleteRoot.Get(), !complete);
    GameTools::SetObjActive(completeRoot.Get(), complete);
    if (goalStrip) goalStrip->Show(progress);
    if (goalHint) goalHint->Progress(progress, complete);
    if (!complete) {
        // Breaking a goal arms the celebration again, so meeting it later plays sound and effect
        // once more.
        hasCompleted = false;
        co_return;
    }
    if (hasCompleted) co_return;
    hasCompleted = true;
    // The star is kept at once: the picture may be cleared before it is next saved.
    GameDataManager::StarScenes({curSceneIndex});
    if (successSound) successSound->Play(Vec3(0, 0, 0));
    if (celebration) celebration->Play();
}

}  // namespace app
