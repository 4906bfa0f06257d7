#pragma once
// Shows the frame rate once a second of real time: 60 first, then the frames of each second.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/TextLabel.h"

namespace app {

class FPSText : public Component {
  public:
    Handle<TextLabel> text;
    Handle<RichTextLabel> tmp;
    std::string headText = "FPS: ";

    void Start() override;

  private:
    Task ShowFrameRate();
    void Show(long long value);
    long long frameCount = 0;
};

/// Shows head + "V" + the game's version on its labels each time it is enabled.
class VersonText : public Component {
  public:
    Handle<TextLabel> text;
    Handle<RichTextLabel> tmp;
    std::string head;

    void OnEnable() override;
};

}  // namespace app
