#pragma once
// The text of an open tip: shown in the language in use and drawn again when the language
// changes, spoken when the tip opens and again when its speaker button (a child "Say", in the
// frames with room for one) is pressed, unless the setting "voice" is false. Closing the tip
// stops the voice.
#include <string>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

namespace app {

class TipText : public Component {
  public:
    /// Shows `original` (a text of the catalogue) in the tip's label "Tip" and speaks it.
    void Show(const std::string& original);
    void Speak();
    const std::string& Original() const { return original_; }
    /// The player of the voice now speaking, if any.
    AudioPlayer* Player() const { return player_.Get(); }

    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Draw();
    std::string original_;
    int listener_ = 0;
    Handle<AudioPlayer> player_;
};

}  // namespace app
