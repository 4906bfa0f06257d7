// GameControl: leaving a scene keeps its picture. Back, Next, Escape, the chooser, the window's
// close button and SIGTERM save a changed picture with its thumbnail first, and a picture left
// alone for a while is saved too.
#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "session/GameControl.h"
#include "ui/UiManager.h"

namespace app {

void GameControl::WireLeaving() {
    Runtime::Get().SetCloseHandler([this] { return OnCloseRequest(); });
    autoSaveIdleTime = static_cast<float>(
        Settings::GetInt("autosave_idle_seconds", static_cast<int>(autoSaveIdleTime)));
    StartTask("AutoSave", AutoSave());
}

bool GameControl::IsInScene() const {
    const UiManager* ui = UiManager::Instance.Get();
    const Node* panel = ui ? ui->gamePanel.Get() : nullptr;
    return panel && panel->ActiveInHierarchy() && curSceneIndex >= 0 &&
           curSceneIndex < static_cast<int>(sceneDataList.size());
}

void GameControl::LeaveScene(std::function<void()> then) {
    if (isLeaving) return;
    if (!IsInScene() || (hasSave && !CaptureUnderWay())) {
        then();
        return;
    }
    StartTask("LeaveAfterSaving", LeaveAfterSaving(std::move(then)));
}

// The chooser shows each scene's thumbnail from its file: the one of this save must be there.
Task GameControl::LeaveAfterSaving(std::function<void()> then) {
    isLeaving = true;
    // A picture capture under way would take the place of the thumbnail.
    while (isScreenShot) co_await NextFrame();
    const bool saved = hasSave || SaveSceneData(false);
    while (saved && CaptureUnderWay()) co_await NextFrame();
    isLeaving = false;
    if (saved) then();
}

// A second close after a failed save closes: a window must not be impossible to close.
bool GameControl::OnCloseRequest() {
    if (closeFailed || hasSave || !IsInScene()) return true;
    if (isLeaving) return false;
    LeaveScene([] { Runtime::Get().Quit(); });
    if (!isLeaving && !hasSave) closeFailed = true;
    return false;
}

// The task sleeps until the moment the save could be due instead of looking every frame, so that
// a picture left alone lets the main loop rest.
Task GameControl::AutoSave() {
    // How soon to look again when the save is not wanted for now.
    constexpr float kLookAgain = 1;
    double quietSince = Clock::Main().RealTime();
    float wait = kLookAgain;
    for (;;) {
        co_await WaitRealSeconds(wait);
        const double now = Clock::Main().RealTime();
        // A finger held still is a touch under way.
        if (Input::PointerHeld()) quietSince = now;
        quietSince = std::max(quietSince, Input::LastInputTime());
        const double left = quietSince + autoSaveIdleTime - now;
        wait = autoSaveIdleTime > 0 && left > 0 ? static_cast<float>(left) : kLookAgain;
        if (autoSaveIdleTime <= 0 || left > 0 || hasSave || isLeaving || isScreenShot ||
            !IsInScene())
            continue;
        // A large picture takes longer than a frame to write: it goes out beside the frames.
        SaveSceneDataInBackground(false);
        quietSince = now;
    }
}

}  // namespace app
