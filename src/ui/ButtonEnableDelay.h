#pragma once
// Holds a push button back for a whole number of seconds of real time each time this node is
// shown: the button is not interactable, a cover is shown and a label counts the seconds down.
#include "platform/scene/Component.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"

namespace app {

class ButtonEnableDelay : public Component {
  public:
    Handle<PushButton> button;
    int delayTime = 0;  ///< seconds
    Handle<TextLabel> delayText;
    Handle<Node> delayImage;

    void OnEnable() override;

  private:
    Task Countdown();
};

}  // namespace app
