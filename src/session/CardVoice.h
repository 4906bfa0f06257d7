#pragma once
// The voice of the scene description card: each time the card opens, the current scene's
// description is spoken in the language shown (when a clip was made for it and the setting
// "voice" is not false); closing the card stops it.
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"

namespace app {

class CardVoice : public Component {
  public:
    /// The player of the voice now speaking, if any.
    AudioPlayer* Player() const { return player_.Get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<AudioPlayer> player_;
};

}  // namespace app
