#pragma once
// One tween: drives a value from its start to its end over a duration, eased, on game or real
// time, with loops. A tween is bound to an owner (node or component) and dies with it.
#include <functional>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace app {

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    /// `apply` receives the eased progress of the current loop (0 = start, 1 = end).
    Tween(const Object* owner, float duration, std::function<void(float)> apply);

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    /// `loops` runs in all; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    /// True: advance on real time, unaffected by the time scale.
    Tween& SetRealTime(bool realTime) {
        realTime_ = realTime;
        return *this;
    }
    /// False keeps the tween after completion so that it can be restarted.
    Tween& SetAutoKill(bool autoKill) {
        autoKill_ = autoKill;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    /// Called once when the tween first advances; the place to read a start value.
    Tween& OnStart(std::function<void()> callback) {
        onStart_ = std::move(callback);
        return *this;
    }

    void Pause() { playing_ = false; }
    void Play() {
        if (!killed_) playing_ = true;
    }
    /// Back to the beginning (the start value is applied) and playing.
    void Restart();
    /// Stops for good; with `complete` the end value is applied and OnComplete called first.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
    /// Seconds of its delay still to run (0 once it moves), on its clock.
    float DelayLeft() const { return delay_ - delayElapsed_; }
    bool UsesRealTime() const { return realTime_; }
    bool IsComplete() const { return complete_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    const Object* Owner() const { return ownerKey_; }
    bool OwnerAlive() const { return !ownerKey_ || (ownerLife_ && *ownerLife_); }

    /// Advances by the frame's game and real deltas; true when a value was applied.
    bool Step(float gameDelta, float realDelta);

  private:
    void ApplyAt(float elapsedInTotal);

    const Object* ownerKey_;
    std::shared_ptr<bool> ownerLife_;
    float duration_;
    std::function<void(float)> apply_;
    std::function<void()> onComplete_, onStart_;
    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    float delay_ = 0, elapsed_ = 0, delayElapsed_ = 0;
    bool realTime_ = false, autoKill_ = true, playing_ = true, complete_ = false, killed_ = false,
         started_ = false;
};

using TweenRef = std::shared_ptr<Tween>;

}  // namespace app
