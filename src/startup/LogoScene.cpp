#include "startup/LogoScene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoading.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"

namespace app {

RUNTIME_COMPONENT(LogoScene) {
    t.Field("canvasGroup", &LogoScene::canvasGroup);
    t.Field("nextSceneName", &LogoScene::nextSceneName);
    t.Field("waitFlags", &LogoScene::waitFlags);
}

namespace {
constexpr double kMinimumShowSeconds = 2.0;
constexpr float kFadeSeconds = 1.0f;
// The fade changes the picture this many times: each change redraws the whole window, and a
// still picture fading out looks as smooth at this rate as at the display's.
constexpr int kFadeSteps = 12;
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void LogoScene::Start() {
    StartTask("LoadMainScene", LoadMainScene());
}

Task LogoScene::LoadMainScene() {
    const double t0 = Clock::Main().Time();
    co_await NextFrame();
    load_ = SceneLoading::LoadAsync(nextSceneName);
    // Tested in this order each frame; the first false condition ends the test for the frame.
    co_await WaitUntil([this, t0] {
        return load_->Failed() || (Clock::Main().Time() >= t0 + kMinimumShowSeconds &&
                                   load_->Progress() >= kLoadedProgress && CheckWaitFlags());
    });
    if (!load_->Failed()) {
        const float from = canvasGroup ? canvasGroup->Alpha() : 0.0f;
        // Each step shows the fade as it stands halfway through the step.
        for (int step = 0; step < kFadeSteps; ++step) {
            const float t = (static_cast<float>(step) + 0.5f) / kFadeSteps;
            if (canvasGroup) canvasGroup->SetAlpha(from * (1 - Evaluate(Ease::OutQuad, t)));
            co_await WaitSeconds(kFadeSeconds / kFadeSteps);
        }
        if (canvasGroup) canvasGroup->SetAlpha(0);
        load_->AllowActivation();
        // A scene that is built replaces this one, which ends the wait with its owner; one that
        // fails to build once allowed leaves the splash in place.
        co_await WaitUntil([this] { return load_->Failed(); });
    }
    FailToStart();
}

// Without its main scene the game cannot go on: it says why and ends with a failure status
// rather than keep the splash up for good.
void LogoScene::FailToStart() {
    Runtime::Get().ShowError("BixPainter cannot start",
                             "The scene " + nextSceneName + " cannot be loaded: " + load_->Error());
    Runtime::Get().Quit(1);
}

void LogoScene::SetWaitFlagTrue(int index) {
    if (index < 0 || index >= static_cast<int>(waitFlags.size())) {
        Log::Error("waitflag index error");
        return;
    }
    waitFlags[static_cast<size_t>(index)] = true;
}

bool LogoScene::CheckWaitFlags() const {
    return std::all_of(waitFlags.begin(), waitFlags.end(), [](bool f) { return f; });
}

}  // namespace app
