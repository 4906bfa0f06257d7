#pragma once
// The hint of a task scene for a player who is stuck: after a quiet spell without progress the
// source button of a family a goal still needs pulses, and the pointing finger shows the drag
// from that button to a place where the sticker would help, once; after another quiet spell
// it shows again. The spell begins once nothing is held over the scene (its card); progress
// starts the wait anew; a scene whose goals are met shows none.
// The wait runs in game time, so a paused game does not count.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tasks/TaskHandle.h"
#include "session/goals/GoalCheck.h"

namespace app {

class FingerImage;

class GoalHint : public Component {
  public:
    struct Plan {
        Handle<Node> button;  ///< the source button to pulse
        Vec2 from, to;        ///< screen points of the drag
    };

    Handle<FingerImage> finger;
    float idleSeconds = 20;
    float dragSeconds = 1.8f;
    /// What to show now; none while nothing can be hinted (the card open, every goal met).
    std::function<std::optional<Plan>()> plan;
    /// While it holds (the card is open) the quiet spell does not begin.
    std::function<bool()> held;

    /// A task scene was opened (true) or something else was (false): the wait starts again.
    void Watch(bool taskScene);
    /// Where the goals stand after a check: a change starts the wait again, all met ends it.
    void Progress(const std::vector<goals::GoalProgress>& progress, bool complete);
    void Stop();

    /// Hints shown since the last Watch.
    int Shown() const { return shown_; }
    /// The button pulsing now, if any.
    Node* Pulsing() const { return pulsing_.Get(); }

  private:
    void Restart(bool on);
    Task Run();
    Task Pulse(Handle<Node> button);
    TaskHandle run_, pulse_;
    Handle<Node> pulsing_;
    std::vector<goals::GoalProgress> last_;
    int shown_ = 0;
};

}  // namespace app
