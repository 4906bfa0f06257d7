#pragma once
// Sizes its node's layout rectangle to the text of its label, wrapped at `maxWidth`, so that a
// text background can follow the text.
#include <string>

#include "platform/scene/Component.h"

namespace app {

class FitToText : public Component {
  public:
    float maxWidth = 900;   ///< canvas units; longer lines wrap
    float minWidth = 0;     ///< canvas units; shorter texts keep this width
    bool fitHeight = true;  ///< off: only the width follows the text

    void Update() override;

  private:
    std::string fitted_;
    bool done_ = false;
};

/// Shows `target` only when the setting `setting` is "1" (the frame-rate label and the like).
class ShowIfSetting : public Component {
  public:
    std::string setting;
    Handle<Node> target;

    void Start() override;
};

}  // namespace app
