#include "ui/motion/ScaleAnimation.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/LayoutRect.h"
#include "ui/motion/DecorativeMotion.h"

namespace app {

RUNTIME_COMPONENT(ScaleAnimation) {
    t.Field("minScale", &ScaleAnimation::minScale);
    t.Field("maxScale", &ScaleAnimation::maxScale);
    t.Field("isContinuedChange", &ScaleAnimation::isContinuedChange);
    t.Field("maxRotate", &ScaleAnimation::maxRotate);
    t.Field("minRotate", &ScaleAnimation::minRotate);
    t.Field("time", &ScaleAnimation::time);
    t.Field("startDelay", &ScaleAnimation::startDelay);
}

void ScaleAnimation::Awake() {
    origPosition = node().LocalPosition();
    origRotation = node().LocalRotation();
    origScale = node().LocalScale();
}

void ScaleAnimation::OnEnable() {
    ResetToOrig();
    StartTask("ScaleChange", ScaleChange());
}

void ScaleAnimation::OnDisable() {
    StopTask("ScaleChange");
    ResetToOrig();
}

void ScaleAnimation::ResetToOrig() {
    // An interface node's position belongs to its layout rectangle, which places it every frame;
    // the position seen at creation predates the first layout pass.
    if (!GetComponent<LayoutRect>()) node().SetLocalPosition(origPosition);
    node().SetLocalRotation(origRotation);
    node().SetLocalScale(origScale);
}

// The runtime is 2D: of the Euler angles only the one about the view axis (z) turns the node.
void ScaleAnimation::SetPose(float factor, Vec3 rotation) {
    node().SetLocalScale(origScale * factor);
    node().SetLocalRotation(rotation.z);
}

Task ScaleAnimation::ScaleChange() {
    SetPose(maxScale, maxRotate);
    co_await WaitSeconds(startDelay);
    SetPose(minScale, minRotate);
    const float step = (maxScale - minScale) / time * Clock::Main().DeltaTime();
    for (;;) {
        if (!isContinuedChange) {
            co_await DecorativeMotion::Wait(time);
            SetPose(maxScale, maxRotate);
            co_await DecorativeMotion::Wait(time);
            SetPose(minScale, minRotate);
        } else {
            co_await NextFrame();
            Vec3 s = node().LocalScale();
            if (s.x <= maxScale) node().SetLocalScale({s.x + step, s.y + step, s.z + step});
            node().SetLocalRotation(minRotate.z);
        }
    }
}

}  // namespace app
