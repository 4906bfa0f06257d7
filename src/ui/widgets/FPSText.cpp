/*
 * Writes a line of text to up to two labels, a plain and a rich one; an unset label is skipped.
 * The frame rate comes from an endless task started in Start, the version line from OnEnable.
 */
#include "ui/widgets/FPSText.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Clock.h"

namespace app {

RUNTIME_COMPONENT(FPSText) {
    t.Field("text", &FPSText::text);
    t.Field("tmp", &FPSText::tmp);
    t.Field("headText", &FPSText::headText);
}

RUNTIME_COMPONENT(VersonText) {
    t.Field("text", &VersonText::text);
    t.Field("tmp", &VersonText::tmp);
    t.Field("head", &VersonText::head);
}

void FPSText::Start() {
    StartTask("ShowFrameRate", ShowFrameRate());
}

void FPSText::Show(long long value) {
    const std::string line = headText + std::to_string(value);
    if (text) text->SetText(line);
    if (tmp) tmp->SetText(line);
}

Task FPSText::ShowFrameRate() {
    frameCount = Clock::Main().FrameCount();
    // Shown during the first second, when there is no count to show yet.
    long long value = 60;
    for (;;) {
        Show(value);
        co_await WaitRealSeconds(1);
        // Frames passed during the wait: a counter going from 1000 to 1058 shows 58.
        value = Clock::Main().FrameCount() - frameCount;
        frameCount = Clock::Main().FrameCount();
    }
}

void VersonText::OnEnable() {
    const std::string line = head + "V" + BIX_VERSION;
    if (text) text->SetText(line);
    if (tmp) tmp->SetText(line);
}

}  // namespace app
