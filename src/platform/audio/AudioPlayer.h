#pragma once
// An audio player: a component that plays one clip through an OpenAL source, with volume,
// pitch, loop, mute and spatial blend. Its timeline follows the game clock's real time, so
// playing, position and the end of a clip read the same with or without a sound device and
// under a test's manual clock; the source is brought in line with it every frame.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace app {

class AudioPlayer : public Component {
  public:
    AudioPlayer();
    ~AudioPlayer() override;

    // Fields that scene files set.
    ClipRef clip;
    float volume = 1;  ///< 0 silent .. 1 full
    float pitch = 1;   ///< 1 = the clip's own speed and tone
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0;  ///< 0 flat .. 1 placed at the node's world position
    bool playOnAwake = false;
    std::string group;  ///< the mixer's group whose gain scales this player (AudioMixer)

    void SetClip(ClipRef c);
    void SetVolume(float v);
    void SetPitch(float p);
    void SetLoop(bool on);
    void SetMute(bool on);
    void SetSpatialBlend(float b);
    /// The gain the source plays at: volume times the group's gain, 0 when muted.
    float OutputGain() const;

    /// Plays from the beginning.
    void Play();
    /// Plays from the beginning after `seconds` of real time; counts as playing meanwhile.
    void PlayDelayed(float seconds);
    void Stop();
    /// Holds the position; Resume goes on from there.
    void Pause();
    void Resume();
    /// Playing, or waiting for a delayed start.
    bool IsPlaying();
    /// Playback position in seconds of the clip; 0 when stopped or ended.
    float Time();
    /// Real seconds until the player ends by itself: 0 when stopped, infinite when looping or
    /// paused; a delayed start counts its wait.
    double SecondsLeft();
    bool IsPaused() const { return state_ == State::Paused; }
    /// Playing at a gain above 0, as of the last Sync (no clock is read). A delayed start that
    /// comes due, or a change of gain, makes a player audible.
    bool Audible() const { return state_ == State::Playing && OutputGain() > 0; }
    /// Puts a playing source at the timeline's position (the device rested meanwhile).
    void Reseek();

    /// Applies what the clock says has happened (a delayed start, an end) and the values
    /// changed directly in the fields to the source. Run by the audio system every frame.
    void Sync();

    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Scheduled, Playing, Paused };
    void Refresh();
    float Elapsed() const;
    void StartSource(float offset);
    void ApplyToSource();
    unsigned Source();

    State state_ = State::Stopped;
    double anchor_ = 0;    // real time at which the position was anchorPos_
    float anchorPos_ = 0;  // clip seconds
    double due_ = 0;
    float pausedPos_ = 0;
    unsigned source_ = 0;
    unsigned boundBuffer_ = 0;
};

}  // namespace app
