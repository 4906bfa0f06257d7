/*
 * Attaches two click listeners to a push button, one for the press animation and one for the
 * sound, and settles or kills the animation when the button is disabled or destroyed.
 */
#include "ui/AnimatedButton.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "sound/SoundManager.h"

namespace app {

RUNTIME_COMPONENT(AnimatedButton) {
    t.Inherit<PushButton>();
    t.Field("overrideButtonSound", &AnimatedButton::overrideButtonSound);
}

void AnimatedButton::Start() {
    PushButton::Start();
    onClick.AddListener([this] { DoAnim(); });
    onClick.AddListener([this] { PlayClickSound(); });
}

void AnimatedButton::DoAnim() {
    anim.Play(*this);
}

void AnimatedButton::PlayClickSound() {
    // The button's own emitter wins and plays at the node's position; with neither emitter nor
    // manager the click is silent.
    if (PlaySound* own = overrideButtonSound.Get()) {
        own->Play(node().Position());
    } else if (SoundManager* manager = SoundManager::Instance.Get()) {
        manager->PlayButtonSound();
    }
}

void AnimatedButton::OnDisable() {
    PushButton::OnDisable();
    anim.SettleAtRest(*this);
}

void AnimatedButton::OnDestroy() {
    anim.Kill();
}

}  // namespace app
