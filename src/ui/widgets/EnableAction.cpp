/*
 * Passes enable and disable on to two callback lists. The two keep separate frame marks, so an
 * enable and a disable in one frame both get through, while a second enable in that frame is
 * dropped.
 */
#include "ui/widgets/EnableAction.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Clock.h"

namespace app {

RUNTIME_COMPONENT(EnableAction) {
    t.Field("whenEnabled", &EnableAction::whenEnabled);
    t.Field("whenDisabled", &EnableAction::whenDisabled);
    t.Field("isFrameOnce", &EnableAction::isFrameOnce);
}

RUNTIME_COMPONENT(OutLog) {}

namespace {
// Fires `list` unless it already fired in this frame (when once-per-frame is asked).
void FireOncePerFrame(bool frameOnce, long long& lastFrame, const EventList<>& list) {
    const long long now = Clock::Main().FrameCount();
    if (frameOnce && lastFrame == now) return;
    // Marked before Invoke, so a callback that enables the node again in this frame does not fire
    // the list twice.
    if (frameOnce) lastFrame = now;
    list.Invoke();
}
}  // namespace

void EnableAction::OnEnable() {
    FireOncePerFrame(isFrameOnce, enableFrameCount, whenEnabled);
}
void EnableAction::OnDisable() {
    FireOncePerFrame(isFrameOnce, disAbleFrameCount, whenDisabled);
}

}  // namespace app
