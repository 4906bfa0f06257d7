#pragma once
// ScreenBackground: the background's catch area behind the stickers. A press on it (not
// through an interface element) clears the selection, keeps the fresh sticker and hides the order
// labels.
#include "platform/scene/Component.h"

namespace bix {

class ScreenBackground : public Component {
  public:
    void OnPressBegin(const PointerEvent& e) override;
};

}  // namespace bix
