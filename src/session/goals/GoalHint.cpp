#include "session/goals/GoalHint.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "ui/widgets/RectFullScreen.h"

namespace app {

RUNTIME_COMPONENT(GoalHint) {
    t.Field("finger", &GoalHint::finger);
    t.Field("idleSeconds", &GoalHint::idleSeconds);
    t.Field("dragSeconds", &GoalHint::dragSeconds);
}

void GoalHint::Watch(bool taskScene) {
    last_.clear();
    shown_ = 0;
    Restart(taskScene);
}

void GoalHint::Restart(bool on) {
    Stop();
    if (on) run_ = StartTask("GoalHint", Run());
}

void GoalHint::Progress(const std::vector<goals::GoalProgress>& progress, bool complete) {
    if (complete)
        Stop();
    else if (!last_.empty() && progress != last_)
        Restart(true);
    last_ = progress;
}

void GoalHint::Stop() {
    run_.Stop();
    pulse_.Stop();
    pulsing_.Reset();
    if (FingerImage* f = finger.Get())
        if (f->fingerImage) f->fingerImage->GetNode()->SetActive(false);
}

Task GoalHint::Run() {
    for (;;) {
        co_await WaitWhile([this] { return held && held(); });
        co_await WaitSeconds(idleSeconds);
        // Nothing to show now (the card opened meanwhile): a whole quiet spell again, not at
        // once when the card closes.
        std::optional<Plan> next = plan ? plan() : std::nullopt;
        if (!next) continue;
        ++shown_;
        pulsing_ = next->button;
        pulse_.Stop();
        pulse_ = StartTask("GoalHintPulse", Pulse(next->button));
        if (FingerImage* f = finger.Get())
            co_await f->ShowDrag(next->from, next->to, dragSeconds);
        else
            co_await WaitSeconds(dragSeconds);
    }
}

// A beat a second until the hint ends: the pulse stops with the next progress.
Task GoalHint::Pulse(Handle<Node> button) {
    while (Node* b = button.Get()) {
        PunchScale(b, Vec3(0.18f, 0.18f, 0), 0.6f, 2, 0.5f);
        co_await WaitSeconds(1.0f);
    }
}

}  // namespace app
