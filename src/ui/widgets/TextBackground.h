#pragma once
// Keeps a background image sized to a text label plus margins. The margins are worked out once,
// before the first frame, from the offset and how the two rectangles sit; the size follows the
// label's rectangle whenever it changes.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"

namespace app {

template <class Label>
class TextBackgroundOf : public Component {
  public:
    Handle<Label> text;
    Handle<ImageWidget> backgroundImage;
    Vec2 offset;

    void Start() override;
    void Update() override;

  private:
    void ApplySize();
    float textWidth = 0, textHeight = 0;
    float widthOffset = 0, heigthOffset = 0;
};

class TextBackground : public TextBackgroundOf<TextLabel> {};
class RichTextBackground : public TextBackgroundOf<RichTextLabel> {};

}  // namespace app
