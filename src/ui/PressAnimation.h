#pragma once
// The press animation of the game's buttons: a punch of the node's scale by 0.2 on each axis
// over 0.35 s, out and back once, never below the rest scale. It runs on real time (so it plays
// while the game is paused), is kept after it ends and replayed from the start by later clicks.
// The rest scale is the node's scale at the first click.
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace app {

class Component;

class PressAnimation {
  public:
    /// Plays the punch on `owner`'s node (the tween belongs to `owner`).
    void Play(Component& owner);
    /// Kills the animation where it stands and forgets it (the owner is going).
    void Kill();
    /// Puts the node back at rest if an animation was cut short (the node is hidden).
    void SettleAtRest(Component& owner);
    bool Made() const { return static_cast<bool>(tween_); }
    Vec3 RestScale() const { return rest_; }

    static constexpr float kPunch = 0.2f;
    static constexpr float kDuration = 0.35f;

  private:
    TweenRef tween_;
    Vec3 rest_;
};

}  // namespace app
