/*
 * Keeps playback as arithmetic on the clock, with the OpenAL source as a follower that may be
 * missing. While Playing, the position is anchorPos_ plus the real time since anchor_ times pitch,
 * so a setter that bends that line sets a new anchor first. Refresh moves the state on (a due
 * start, an end), and IsPlaying, Time and SecondsLeft call it before they answer, so they don't
 * depend on a frame having passed. StartSource and ApplyToSource carry the result to the source;
 * Sync does so for fields written directly.
 */
#include "platform/audio/AudioPlayer.h"

#include <AL/al.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipField.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"

namespace app {

RUNTIME_COMPONENT(AudioPlayer) {
    t.Field("clip", &AudioPlayer::clip);
    t.Field("volume", &AudioPlayer::volume);
    t.Field("pitch", &AudioPlayer::pitch);
    t.Field("loop", &AudioPlayer::loop);
    t.Field("mute", &AudioPlayer::mute);
    t.Field("spatialBlend", &AudioPlayer::spatialBlend);
    t.Field("playOnAwake", &AudioPlayer::playOnAwake);
    t.Field("group", &AudioPlayer::group);
}

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

double Now() {
    return Clock::Main().RealTime();
}
}  // namespace

AudioPlayer::AudioPlayer() {
    AudioDevice::AddPlayer(this);
}

AudioPlayer::~AudioPlayer() {
    AudioDevice::RemovePlayer(this);
    if (source_ && AudioDevice::Available()) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
}

// Made on first use and 0 without a device; callers then skip the AL calls while the timeline runs
// on. The first alGetError drops an older error, so the second speaks of alGenSources alone.
unsigned AudioPlayer::Source() {
    if (!source_ && AudioDevice::Available()) {
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) source_ = 0;
        if (source_) alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    return source_;
}

// Not wrapped or capped: a looping 10 second clip reads 25 here after 25 seconds at pitch 1, and
// Time turns that into 5.
float AudioPlayer::Elapsed() const {
    return anchorPos_ + static_cast<float>((Now() - anchor_) * pitch);
}

void AudioPlayer::Refresh() {
    if (state_ == State::Scheduled && Now() >= due_) {
        state_ = State::Playing;
        // Anchored at the due time rather than now, so a late frame shifts nothing: due at 10.00
        // and noticed at 10.02, the clip starts 0.02 seconds in at pitch 1.
        anchor_ = due_;
        anchorPos_ = 0;
        StartSource(static_cast<float>((Now() - due_) * pitch));
    }
    // No else: a start noticed after its whole clip would have played ends in the same call.
    if (state_ == State::Playing && !loop) {
        const float length = clip ? clip->Length() : 0.0f;
        if (Elapsed() >= length) {
            state_ = State::Stopped;
            if (source_) alSourceStop(source_);
        }
    }
}

void AudioPlayer::StartSource(float offset) {
    const unsigned s = Source();
    if (!s) return;
    // AL refuses a new buffer on a playing or paused source, so it is stopped before the binding
    // below.
    alSourceStop(s);
    const unsigned buffer = clip ? clip->Buffer() : 0;
    if (buffer != boundBuffer_) {
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        boundBuffer_ = buffer;
    }
    if (!buffer) return;
    ApplyToSource();
    const float length = clip->Length();
    if (loop && length > 0) offset = std::fmod(offset, length);
    if (offset > 0 && offset < length) alSourcef(s, AL_SEC_OFFSET, offset);
    AudioDevice::Wake();
    alSourcePlay(s);
}

void AudioPlayer::ApplyToSource() {
    if (!source_) return;
    alSourcef(source_, AL_GAIN, OutputGain());
    alSourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    const float b = std::clamp(spatialBlend, 0.0f, 1.0f);
    // The source's position counts from the listener, and the blend pulls it in: a node at x = 10
    // with blend 0.5 sounds from x = 5, and 0 gives the flat sound.
    const Vec3 p = GetNode() ? GetNode()->Position() * b : Vec3();
    alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
}

float AudioPlayer::OutputGain() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioMixer::Gain(group);
}

void AudioPlayer::SetClip(ClipRef c) {
    if (c == clip) return;
    Stop();
    // Let go of the old clip's buffer, so that the clip can free it when it goes.
    if (source_ && boundBuffer_) alSourcei(source_, AL_BUFFER, 0);
    boundBuffer_ = 0;
    clip = std::move(c);
}

void AudioPlayer::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    ApplyToSource();
}

void AudioPlayer::SetPitch(float p) {
    if (state_ == State::Playing) {
        // Banks the position reached at the old pitch; otherwise 4 seconds played at 1 would read
        // as 8 once pitch is 2.
        anchorPos_ = Time();
        anchor_ = Now();
    }
    pitch = p;
    ApplyToSource();
}

void AudioPlayer::SetLoop(bool on) {
    if (state_ == State::Playing) {
        // Time wraps the position, so a 10 second clip whose loop is switched off after 25 seconds
        // at pitch 1 goes on from 5 and ends 5 seconds later, not at once.
        anchorPos_ = Time();
        anchor_ = Now();
    }
    loop = on;
    ApplyToSource();
}

void AudioPlayer::SetMute(bool on) {
    mute = on;
    ApplyToSource();
}

void AudioPlayer::SetSpatialBlend(float b) {
    spatialBlend = std::clamp(b, 0.0f, 1.0f);
    ApplyToSource();
}

void AudioPlayer::Play() {
    if (!clip) {
        Stop();
        return;
    }
    state_ = State::Playing;
    anchor_ = Now();
    anchorPos_ = 0;
    StartSource(0);
}

void AudioPlayer::PlayDelayed(float seconds) {
    if (source_) alSourceStop(source_);
    state_ = State::Scheduled;
    due_ = Now() + std::max(0.0f, seconds);
}

void AudioPlayer::Stop() {
    state_ = State::Stopped;
    if (source_) alSourceStop(source_);
}

void AudioPlayer::Pause() {
    Refresh();
    if (state_ == State::Playing) {
        pausedPos_ = Time();
    } else if (state_ == State::Scheduled) {
        // A delayed start loses the rest of its wait: Resume plays from 0 straight away.
        pausedPos_ = 0;
    } else {
        return;
    }
    state_ = State::Paused;
    if (source_) alSourcePause(source_);
}

void AudioPlayer::Resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    anchor_ = Now();
    anchorPos_ = pausedPos_;
    if (source_ && boundBuffer_) {
        ApplyToSource();
        AudioDevice::Wake();
        alSourcePlay(source_);  // a paused source goes on where it stopped
    } else {
        StartSource(pausedPos_);
    }
}

bool AudioPlayer::IsPlaying() {
    Refresh();
    return state_ == State::Playing || state_ == State::Scheduled;
}

float AudioPlayer::Time() {
    Refresh();
    switch (state_) {
        case State::Playing: {
            const float length = clip ? clip->Length() : 0.0f;
            const float t = Elapsed();
            return loop && length > 0 ? std::fmod(t, length) : std::min(t, length);
        }
        case State::Paused:
            return pausedPos_;
        default:
            return 0;
    }
}

double AudioPlayer::SecondsLeft() {
    Refresh();
    const double length = clip ? clip->Length() : 0.0;
    // The floor keeps a pitch of 0 from dividing by zero. With a 10 second clip, 4 of it played
    // and pitch 2, the answer is 3.
    const double speed = std::max(pitch, 0.01f);
    switch (state_) {
        case State::Scheduled:
            return loop ? kForever : due_ - Now() + length / speed;
        case State::Playing:
            return loop ? kForever : std::max(0.0, (length - Elapsed()) / speed);
        case State::Paused:
            return kForever;
        default:
            return 0;
    }
}

void AudioPlayer::Reseek() {
    if (state_ != State::Playing || !source_ || !boundBuffer_) return;
    alSourcef(source_, AL_SEC_OFFSET, Time());
}

void AudioPlayer::Sync() {
    Refresh();
    ApplyToSource();
}

void AudioPlayer::OnEnable() {
    if (playOnAwake) Play();
}

// A player on a node that is hidden or taken back stops, as a sound without its node would.
void AudioPlayer::OnDisable() {
    Stop();
}

}  // namespace app
