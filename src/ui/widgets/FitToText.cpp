#include "ui/widgets/FitToText.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"

namespace app {

RUNTIME_COMPONENT(FitToText) {
    t.Field("maxWidth", &FitToText::maxWidth);
    t.Field("minWidth", &FitToText::minWidth);
    t.Field("fitHeight", &FitToText::fitHeight);
}

RUNTIME_COMPONENT(ShowIfSetting) {
    t.Field("setting", &ShowIfSetting::setting);
    t.Field("target", &ShowIfSetting::target);
}

void FitToText::Update() {
    auto* label = GetComponent<TextLabel>();
    auto* rect = GetComponent<LayoutRect>();
    if (!label || !rect || (done_ && label->Text() == fitted_)) return;
    // Measure wrapped at the widest allowed line, then shrink to what the text needs.
    const float height = rect->Size().y;
    rect->SetSize({maxWidth, height});
    const Vec2 wrapped = label->PreferredSize();
    // Half a glyph of slack: glyphs drawn at the screen's density may come out a hair wider.
    const float width =
        std::clamp(wrapped.x + label->fontSize * 0.5f, std::min(minWidth, maxWidth), maxWidth);
    rect->SetSize({width, fitHeight ? wrapped.y : height});
    fitted_ = label->Text();
    done_ = true;
}

void ShowIfSetting::Start() {
    if (target) target->SetActive(Settings::GetString(setting, "") == "1");
}

}  // namespace app
