// GameControl: the scene completion check. Requests merge into one check, one frame later.
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/SceneCompletionRules.h"
#include "sound/PlaySound.h"
#include "tools/GameTools.h"

namespace bix {

void GameControl::CheckSceneComplete() {
    if (isFreedom || isCheckingSceneComplete) return;
    StartTask("StartCheckSceneComplete", StartCheckSceneComplete());
    isCheckingSceneComplete = true;
}

bool GameControl::IsCurrentSceneComplete() const {
    return completion::IsSceneComplete(curSceneIndex, PaintItem::tagItemDic,
                                       [](const PaintItem* p) { return p->GetNode()->Position(); });
}

Task GameControl::StartCheckSceneComplete() {
    co_await NextFrame();
    isCheckingSceneComplete = false;
    if (isFreedom) {
        GameTools::SetObjActive(unCompleteRoot.Get(), false);
        GameTools::SetObjActive(completeRoot.Get(), false);
        co_return;
    }
    const bool complete = IsCurrentSceneComplete();
    GameTools::SetObjActive(unCompleteRoot.Get(), !complete);
    GameTools::SetObjActive(completeRoot.Get(), complete);
    if (!complete) {
        hasCompleted = false;
        co_return;
    }
    if (hasCompleted) co_return;
    hasCompleted = true;
    if (successSound) successSound->Play(Vec3(0, 0, 0));
}

}  // namespace bix
