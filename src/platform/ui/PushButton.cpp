/*
 * Keeps a button's tint in step with its state and turns clicks into onClick calls. The event
 * handlers update pressed_ and then call ShowState, which picks a colour and hands it to the
 * target graphic; Update repeats this, and Widget::SetTint ignores an unchanged colour.
 */
#include "platform/ui/PushButton.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/Widget.h"

namespace app {

RUNTIME_COMPONENT(PushButton) {
    t.Field("interactable", &PushButton::interactable);
    t.Field("targetGraphic", &PushButton::targetGraphic);
    t.Field("normalColor", &PushButton::normalColor);
    t.Field("pressedColor", &PushButton::pressedColor);
    t.Field("disabledColor", &PushButton::disabledColor);
    t.Field("onClick", &PushButton::onClick);
}

void PushButton::SetInteractable(bool on) {
    if (on == interactable) return;
    interactable = on;
    // Otherwise a button switched off while held would show pressedColor when switched on again.
    if (!on) pressed_ = false;
    ShowState();
}

bool PushButton::IsInteractable() const {
    return interactable && GroupFade::AllowsInteraction(GetNode());
}

Widget* PushButton::TargetGraphic() const {
    return targetGraphic ? targetGraphic.Get() : GetComponent<Widget>();
}

void PushButton::ShowState() {
    Widget* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed, so a fade that blocks interaction in the middle of a press shows
    // at once.
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void PushButton::Start() {
    ShowState();
}
// A GroupFade above may change at any time; keeping the tint in step is one comparison.
void PushButton::Update() {
    ShowState();
}

void PushButton::OnDisable() {
    pressed_ = false;
    ShowState();
}

void PushButton::OnPressBegin(const PointerEvent&) {
    pressed_ = IsInteractable();
    ShowState();
}

void PushButton::OnPressEnd(const PointerEvent&) {
    pressed_ = false;
    ShowState();
}

void PushButton::OnClick(const PointerEvent&) {
    // Checked again here because the button may have stopped being interactable since the press
    // began.
    if (IsInteractable()) onClick.Invoke();
}

void Wire(const Handle<PushButton>& button, std::function<void()> command) {
    if (button) button->onClick.AddListener(std::move(command));
}

}  // namespace app
