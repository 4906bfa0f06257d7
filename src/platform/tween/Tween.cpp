/*
 * Turns frame deltas into eased progress for a callback. Step uses up the delay, adds the rest to
 * the elapsed time and passes the total to ApplyAt, which finds the loop and the place in it.
 * Completion and killing are separate states: a completed tween that was not killed can be
 * restarted, a killed one cannot.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace app {

Tween::Tween(const Object* owner, float duration, std::function<void(float)> apply)
    : ownerKey_(owner), duration_(duration), apply_(std::move(apply)) {
    if (owner) ownerLife_ = owner->Life();
}

void Tween::ApplyAt(float e) {
    float t = 1;
    int loop = 0;
    if (duration_ > 0) {
        loop = static_cast<int>(std::floor(e / duration_));
        t = e / duration_ - static_cast<float>(loop);
        // The very end of a loop reads as t = 1 of that loop, not t = 0 of the next.
        if (t == 0 && loop > 0) {
            --loop;
            t = 1;
        }
    }
    // Odd loops run backwards, mirrored before easing. Two yoyo loops of 1 s end at e = 2: loop 2,
    // t = 0 becomes loop 1, t = 1, then 0, the start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    apply_(Evaluate(ease_, t));
}

bool Tween::Step(float gameDelta, float realDelta) {
    if (killed_ || !playing_ || complete_) return false;
    float dt = realTime_ ? realDelta : gameDelta;
    // Stopped time (a paused game) or a delay still running changes nothing on screen.
    if (dt <= 0 && started_) return false;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return false;
        // Time beyond the delay goes into the motion: delay 0.5 with 0.4 elapsed and a step of 0.2
        // leaves 0.1.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    if (!started_) {
        started_ = true;
        if (onStart_) onStart_();
    }
    elapsed_ += dt;
    const float total = loops_ < 0 ? std::numeric_limits<float>::infinity()
                                   : duration_ * static_cast<float>(loops_);
    if (elapsed_ >= total) {
        elapsed_ = total;
        ApplyAt(total);
        // Set before the callback, so that a Restart inside it can clear the flag again.
        complete_ = true;
        if (onComplete_) onComplete_();
        if (autoKill_) killed_ = true;
        return true;
    }
    ApplyAt(elapsed_);
    return true;
}

void Tween::Restart() {
    if (killed_) return;
    elapsed_ = delayElapsed_ = 0;
    complete_ = false;
    playing_ = true;
    ApplyAt(0);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        // An endless tween has no final loop, so the end of its first one is applied.
        ApplyAt(loops_ < 0 ? duration_ : duration_ * static_cast<float>(loops_));
        complete_ = true;
        if (onComplete_) onComplete_();
    }
    killed_ = true;
}

}  // namespace app
