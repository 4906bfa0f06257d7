#pragma once
// Closes the self-closing tip it sits on after a wait of real time (the tip may pause the
// game clock), then tells the caller. The wait ends with the tip: a tip destroyed or hidden
// before then closes nothing.
#include <functional>

#include "platform/scene/Component.h"

namespace app {

class TipAutoHide : public Component {
  public:
    void CloseAfter(float seconds, std::function<void()> onClosed);

  private:
    Task Close(float seconds, std::function<void()> onClosed);
};

}  // namespace app
