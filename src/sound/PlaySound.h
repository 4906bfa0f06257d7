#pragma once
// The sound emitter: one clip (or a random pick from a list) with its pitch, spatial and volume
// settings, played through the sound manager when the component is enabled or when Play is
// called. A looping emitter keeps one looping player of its own and pauses, resumes and
// frees it with its node.
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class PlaySound : public Component {
  public:
    bool isPlayAwake = true;       ///< play each time the component is enabled
    bool isPlayAwakeOnce = false;  ///< play on the first enable only (when isPlayAwake is off)
    ClipRef clip;
    bool isRandom = false;  ///< pick the clip from randomClips on every play
    std::vector<ClipRef> randomClips;
    bool isLoop = false;
    float pitchOffset = 0;   ///< 0 .. 0.3
    float spatialBlend = 0;  ///< 0 .. 1
    float volumeOffset = 0;  ///< -1 .. 0

    void Play(Vec3 position);
    void StopSound();
    /// The player last handed out (for a loop, the emitter's own).
    AudioPlayer* Player() const { return audioSource.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Task DoPlay();
    bool hasPlay = false;
    Handle<AudioPlayer> audioSource;
};

}  // namespace app
