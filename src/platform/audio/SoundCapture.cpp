/*
 * Records through SDL's queue: Start opens the device, Poll drains the queue into samples_, and
 * Stop drains it once more and hands the samples over. Close undoes whatever Start got done, so a
 * failed start, Stop and the destructor share it.
 */
#include "platform/audio/SoundCapture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace app {

SoundCapture::~SoundCapture() {
    Close();
}

bool SoundCapture::Start() {
    Close();
    samples_.clear();
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio: ") + SDL_GetError();
        Log::Info("Capture: " + error_);
        return false;
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    // No callback: the captured sound queues up and Poll takes it. SDL converts whatever the
    // device gives into the format asked for.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        error_ = std::string("no capture device: ") + SDL_GetError();
        Log::Info("Capture: " + error_);
        Close();
        return false;
    }
    // SDL opens a device paused; nothing is captured before this.
    SDL_PauseAudioDevice(device_, 0);
    Log::Info(std::string("Capture: recording from ") + SDL_GetCurrentAudioDriver());
    return true;
}

void SoundCapture::Poll() {
    if (!device_) return;
    // 60 seconds at 22050 samples a second make 1,323,000; past that the queue is still drained,
    // so it can't pile up, but the samples are dropped.
    const size_t most = static_cast<size_t>(kMaxSeconds * kSampleRate);
    int16_t buffer[4096];
    for (;;) {
        const Uint32 got = SDL_DequeueAudio(device_, buffer, sizeof buffer);
        if (got == 0) break;
        const size_t n = got / sizeof(int16_t);
        const size_t room = samples_.size() < most ? most - samples_.size() : 0;
        samples_.insert(samples_.end(), buffer, buffer + std::min(n, room));
    }
}

std::vector<int16_t> SoundCapture::Stop() {
    // Closing the device discards what is still queued, so the last sound is fetched first.
    Poll();
    Close();
    return std::move(samples_);
}

void SoundCapture::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

}  // namespace app
