/*
 * Waits as a task on real time, then calls the callback while the tip still exists and destroys
 * the node last.
 */
#include "ui/TipAutoHide.h"

namespace app {

void TipAutoHide::CloseAfter(float seconds, std::function<void()> onClosed) {
    StartTask("Close", Close(seconds, std::move(onClosed)));
}

Task TipAutoHide::Close(float seconds, std::function<void()> onClosed) {
    co_await WaitRealSeconds(seconds);
    if (node().IsDestroying()) co_return;
    if (onClosed) onClosed();
    Destroy(GetNode());
}

}  // namespace app
