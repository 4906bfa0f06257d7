#pragma once
// The voice of the scene description card: each time the card opens, the current scene's
// description is spoken in the language shown, unless the setting "voice" is false: in the
// parent's recorded voice when there is one, else the made clip, if any. Closing the card
// stops it.
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

namespace app {

class CardVoice : public Component {
  public:
    /// The player of the voice now speaking, if any.
    AudioPlayer* Player() const { return player_.Get(); }
    /// Speaks the description from its start.
    void Speak();
    void Silence();

    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<AudioPlayer> player_;
};

}  // namespace app
