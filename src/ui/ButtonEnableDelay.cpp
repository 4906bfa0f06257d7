/*
 * Locks a button whenever its node is enabled and releases it from a countdown task; each of the
 * linked objects may be missing.
 */
#include "ui/ButtonEnableDelay.h"

#include <string>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace app {

RUNTIME_COMPONENT(ButtonEnableDelay) {
    t.Field("button", &ButtonEnableDelay::button);
    t.Field("delayTime", &ButtonEnableDelay::delayTime);
    t.Field("delayText", &ButtonEnableDelay::delayText);
    t.Field("delayImage", &ButtonEnableDelay::delayImage);
}

void ButtonEnableDelay::OnEnable() {
    if (button) button->SetInteractable(false);
    if (delayImage) delayImage->SetActive(true);
    if (delayText) delayText->SetText(std::to_string(delayTime));
    // Hiding the node ends the task; the next showing starts a full hold.
    StartTask("Countdown", Countdown());
}

Task ButtonEnableDelay::Countdown() {
    // Counts on a copy, so delayTime keeps the full length for the next showing. With delayTime 3
    // the label reads 3, 2, 1, 0 and is then emptied; 0 or less skips the loop and releases the
    // button without a wait.
    int time = delayTime;
    while (time > 0) {
        co_await WaitRealSeconds(1);
        --time;
        if (delayText) delayText->SetText(std::to_string(time));
    }
    if (delayImage) delayImage->SetActive(false);
    if (delayText) delayText->SetText("");
    if (button) button->SetInteractable(true);
}

}  // namespace app
