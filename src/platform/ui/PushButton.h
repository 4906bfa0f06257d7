#pragma once
// A push button: a press on it tints its target graphic with pressedColor; a release on the
// same button clicks it, which invokes onClick (the file's calls, then the listeners added in
// code). A button that is not interactable (its own flag, or a GroupFade above it) shows
// disabledColor and does not click. The target graphic defaults to a widget on the same node.
#include <functional>

#include "platform/core/Math.h"
#include "platform/data/EventList.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerTarget.h"

namespace app {

class Widget;

class PushButton : public Component, public PointerTarget {
  public:
    bool interactable = true;
    /// Null: the first widget on the button's node.
    Handle<Widget> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    EventList<> onClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    /// Its own flag and every GroupFade above it allow clicks.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    Widget* TargetGraphic() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPressBegin(const PointerEvent&) override;
    void OnPressEnd(const PointerEvent&) override;
    void OnClick(const PointerEvent&) override;

  private:
    void ShowState();
    bool pressed_ = false;
};

/// Adds `command` to the button's click listeners; a button the scene does not have gets none.
void Wire(const Handle<PushButton>& button, std::function<void()> command);

}  // namespace app
