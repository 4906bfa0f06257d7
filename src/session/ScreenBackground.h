#pragma once
// ScreenBackground: the painted ground and the catch area behind the stickers. It grows, keeping
// its aspect, when the screen is wider or taller than the picture covers (it never shrinks, so
// the decorations keep their place on it). A press on it (not through an interface element)
// clears the selection, keeps the fresh sticker and hides the order labels.
#include "platform/scene/Component.h"

namespace app {

class ScreenBackground : public Component {
  public:
    void Update() override;
    void OnPressBegin(const PointerEvent& e) override;
};

}  // namespace app
