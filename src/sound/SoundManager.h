#pragma once
// The one player of music and sound effects. The music player plays its clip once and starts
// it again a fixed pause after it ends; one-shot effects borrow nodes of the pool "Sound"
// (clones past the pool's limit); looping effects get nodes of their own. The audio toggle
// mutes the music only and keeps its state in Preferences under "Audio". The parents' levels
// of music and effects (the settings "music_volume" and "effects_volume", 0 to 100) are the
// gains of the mixer's groups "music" and "effects", applied as soon as they change.
#include <string>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/PushButton.h"

namespace app {

class SoundManager : public Component {
  public:
    /// The manager every caller uses: the most recently created one.
    static inline Handle<SoundManager> Instance;
    static constexpr const char* kMusicGroup = "music";
    static constexpr const char* kEffectsGroup = "effects";
    static constexpr const char* kMusicVolumeSetting = "music_volume";
    static constexpr const char* kEffectsVolumeSetting = "effects_volume";
    /// Sets the mixer's gains from the settings.
    static void ApplyVolumeSettings();

    ClipRef bgm;          ///< the main music, started at Start when isPlayOnAwake
    ClipRef buttonSound;  ///< the common button click
    Handle<AudioPlayer> bgmAudio, buttonAudio;
    float bgmVolumeMultiply = 1;
    float effectVolumeMultiply = 1;
    float spatialBlendMultiply = 1;
    bool isPlayOnAwake = true;
    float bgmInterval = 5;  ///< seconds between the end of the music and its next start
    /// Looping effect players alive; the sound emitters keep it up to date.
    std::vector<Handle<AudioPlayer>> loopAudios;
    Handle<PushButton> audioButton;  ///< the audio on/off toggle (an animated button)
    Handle<ImageWidget> audioEnabled, audioDisabled;  ///< the icons of audio on and off

    /// Plays the clip once on a sound node that goes back (or away) after the clip; null
    /// when there is no clip. `position` is not applied.
    AudioPlayer* SetAndPlaySound(const ClipRef& clip, Vec3 position, float pitchOffset,
                                 float spatialBlend, float volumeOffset);
    /// Plays the clip in a loop on a node of its own, which the caller then owns.
    AudioPlayer* SetAndPlayLoopSound(const ClipRef& clip, Vec3 position, float pitchOffset,
                                     float spatialBlend, float volumeOffset);
    void PlayButtonSound();
    /// The parents' test of a level: the music from its start, or the click of the effects.
    void PlayTestSound(bool music);
    /// Switches the music to this clip unless the music player already holds it.
    void ChangeBGM(const ClipRef& audioClip);
    void ChangeBgmVolume(float bgmVolume, bool isZeroMute);
    void ChangeEffectVolume(float effectVolume);
    bool IsAudioEnabled() const { return isAudioEnabled; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Node* InstantiateAudio(const std::string& audioName, const ClipRef& clip, AudioPlayer*& audio,
                           bool& pooled);
    Node* InstantiateLoopAudio(const std::string& audioName, const ClipRef& clip,
                               AudioPlayer*& audio);
    Node* CloneTemplate();
    void PlayMainBgm();
    Task AutoPlayBgm();
    void LoadAudioState();
    void OnAudioButtonClick();
    void DrawAudioIcons();

    float bgmVolume = 1;
    float effectVolume = 1;
    static constexpr int maxAudioPoolCount = 20;
    const std::string audioKey = "Audio";
    bool isAudioEnabled = true;
    Handle<Node> templateNode;
    int settingsListener_ = 0;
};

}  // namespace app
