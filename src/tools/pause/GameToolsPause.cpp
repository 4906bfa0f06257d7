/*
 * Keeps the time scale in step with the list of pause holders and offers helpers for nodes,
 * delayed clean-up and interface events. GamePause and GameResume share PauseId, and time is
 * restarted only when that list is empty. The delayed helpers give TimerService a condition and an
 * action and return without waiting. Their due times are measured on the clock that a pause stops,
 * so the waits stand still as well.
 */
#include "tools/pause/GameToolsPause.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/TimerService.h"
#include "platform/ui/EventTrigger.h"

namespace app {

void GameToolsPause::GamePause(const std::string& pauseId) {
    PauseId.push_back(pauseId);
    Clock::Main().SetTimeScale(0);
    Log::Info("GamePause: " + pauseId);
}

// Only one entry is erased: after two GamePause("shop") calls, the first resume leaves time
// stopped and the second starts it. An id that is not held erases nothing. The scale becomes 1
// whatever it was before the pause.
void GameToolsPause::GameResume(const std::string& pauseId) {
    if (auto it = std::find(PauseId.begin(), PauseId.end(), pauseId); it != PauseId.end())
        PauseId.erase(it);
    if (PauseId.empty()) Clock::Main().SetTimeScale(1);
    Log::Info("GameResume: " + pauseId);
}

void GameToolsPause::SetObjActive(Node* obj, bool active) {
    if (!obj) return;
    if (obj->ActiveSelf() != active) obj->SetActive(active);
}

void GameToolsPause::SetObjActive(Component* com, bool active) {
    if (!com) {
        Log::Info("Obj is null");
        return;
    }
    SetObjActive(com->GetNode(), active);
}

void GameToolsPause::ClearChildren(Node* root, Node* except) {
    if (!root) return;
    // Destruction waits for the end of the frame, so the children keep their places meanwhile.
    const size_t count = root->ChildCount();
    for (size_t i = 0; i < count; ++i) {
        Node* child = root->Child(i);
        if (!except || child != except) Destroy(child);
    }
    // Without a running frame loop (authoring tools) nothing would carry the destruction out.
    if (!Runtime::Get().Initialized() && root->GetScene()) root->GetScene()->FlushDestroys();
}

void GameToolsPause::DestroyDelay(Node* obj, float delayTime, std::function<void()> onDone) {
    // Called at time 10 with a delay of 0.5, the action runs in the first frame whose time is past
    // 10.5.
    const double due = Clock::Main().Time() + delayTime;
    // A handle is kept instead of the pointer, since the node may be destroyed by other code
    // during the wait.
    Handle<Node> node(obj);
    TimerService::Main().FirstFrameWhere([due] { return Clock::Main().Time() > due; },
                                         [node, onDone = std::move(onDone)] {
                                             Destroy(node.Get());
                                             if (onDone) onDone();
                                         });
}

void GameToolsPause::ReleaseHandleDelay(AssetHandle handle, float delayTime) {
    const double due = Clock::Main().Time() + delayTime;
    TimerService::Main().FirstFrameWhere([due] { return Clock::Main().Time() > due; },
                                         [handle] { AssetCatalogue::Release(handle); });
}

void GameToolsPause::AddTrigger(Node* target, EventTriggerType eventTriggerType,
                                std::function<void(const PointerEvent&)> callback) {
    if (!target) return;
    EventTriggerEntry entry;
    entry.eventID = eventTriggerType;
    entry.callback.RemoveAllListeners();
    entry.callback.FileCalls().clear();
    entry.callback.AddListener(std::move(callback));
    auto* trigger = target->GetComponent<EventTrigger>();
    if (!trigger) trigger = target->AddComponent<EventTrigger>();
    // Old entries of this kind must go before the new one is added, or the new one would be erased
    // with them.
    std::erase_if(trigger->triggers,
                  [&](const EventTriggerEntry& e) { return e.eventID == eventTriggerType; });
    trigger->triggers.push_back(std::move(entry));
}

}  // namespace app
