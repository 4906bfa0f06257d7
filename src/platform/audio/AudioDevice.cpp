#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"

namespace app {
namespace {

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    bool resting = false;
    std::mutex clipsMutex;  // clips are made on loading threads too
    std::vector<AudioClip*> clips;
    std::vector<AudioPlayer*> players;
};

// Never destroyed: clips kept in static caches may outlive every other static object.
State& S() {
    static State* state = new State;
    return *state;
}

}  // namespace

bool AudioDevice::Open() {
    State& s = S();
    if (s.context) return true;
    s.device = alcOpenDevice(nullptr);
    if (s.device) {
        s.context = alcCreateContext(s.device, nullptr);
        if (!s.context || !alcMakeContextCurrent(s.context)) {
            if (s.context) alcDestroyContext(s.context);
            s.context = nullptr;
            alcCloseDevice(s.device);
            s.device = nullptr;
        }
    }
    if (!s.context) {
        Log::Info("Audio: no sound device, playing silently");
        return false;
    }
    // The wave writer finishes its file when stopped (and writes over the header when started
    // again), so it records every silence instead.
    const char* name = alcGetString(s.device, ALC_ALL_DEVICES_SPECIFIER);
    const bool writesFile =
        name && std::string_view(name).find("Wave File") != std::string_view::npos;
    if (!writesFile && alcIsExtensionPresent(s.device, "ALC_SOFT_pause_device")) {
        s.pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(s.device, "alcDevicePauseSOFT"));
        s.resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(s.device, "alcDeviceResumeSOFT"));
    }
    // Sounds are panned by their place but never fade with distance.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0, 0, 0);
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (!s.context) return;
    {
        std::lock_guard lock(s.clipsMutex);
        for (AudioClip* c : s.clips) c->ForgetBuffer();
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.pause = nullptr;
    s.resume = nullptr;
    s.resting = false;
}

bool AudioDevice::Available() {
    return S().context != nullptr;
}

void AudioDevice::Rest() {
    State& s = S();
    if (s.resting || !s.context || !s.pause || !s.resume) return;
    s.pause(s.device);
    s.resting = true;
}

void AudioDevice::Wake() {
    State& s = S();
    if (!s.resting) return;
    s.resume(s.device);
    s.resting = false;
    // A silent source (muted, or its group at 0) stood still while the device rested.
    for (AudioPlayer* p : s.players) p->Reseek();
}

bool AudioDevice::Resting() {
    return S().resting;
}

void AudioDevice::AddClip(AudioClip* clip) {
    std::lock_guard lock(S().clipsMutex);
    S().clips.push_back(clip);
}

void AudioDevice::RemoveClip(AudioClip* clip) {
    std::lock_guard lock(S().clipsMutex);
    std::erase(S().clips, clip);
}

void AudioDevice::AddPlayer(AudioPlayer* player) {
    S().players.push_back(player);
}

void AudioDevice::RemovePlayer(AudioPlayer* player) {
    std::erase(S().players, player);
}

const std::vector<AudioPlayer*>& AudioDevice::Players() {
    return S().players;
}

}  // namespace app
