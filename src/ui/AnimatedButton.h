#pragma once
// The push button of every sounding control: each click punches its node's scale and plays a
// click, its own sound emitter's when one is set, the sound manager's common click otherwise.
#include "platform/ui/PushButton.h"
#include "sound/PlaySound.h"
#include "ui/PressAnimation.h"

namespace app {

class AnimatedButton : public PushButton {
  public:
    /// The button's own click sound; none means the common click.
    Handle<PlaySound> overrideButtonSound;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    const PressAnimation& Animation() const { return anim; }

  private:
    void DoAnim();
    void PlayClickSound();
    PressAnimation anim;
};

}  // namespace app
