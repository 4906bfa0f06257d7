#include "ui/PressAnimation.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"

namespace app {

void PressAnimation::Play(Component& owner) {
    if (tween_ && tween_->IsActive()) {
        tween_->Restart();
        return;
    }
    Node* node = owner.GetNode();
    if (!tween_) rest_ = node->LocalScale();
    // One vibration with no elasticity: out to rest + punch in the first third, back in the rest.
    tween_ = TweenPunch(&owner, rest_, Vec3(kPunch, kPunch, kPunch), kDuration, 1, 0,
                        [node](Vec3 s) { node->SetLocalScale(s); });
    tween_->SetRealTime(true).SetAutoKill(false);
}

void PressAnimation::Kill() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
}

void PressAnimation::SettleAtRest(Component& owner) {
    if (tween_ && owner.GetNode()) owner.GetNode()->SetLocalScale(rest_);
}

}  // namespace app
