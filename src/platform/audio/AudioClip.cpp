/*
 * Decodes sound files into memory, shares the clips by file and uploads their samples to OpenAL
 * when a buffer is first asked for. Load goes through the weak cache, while LoadFresh and
 * FromSamples bypass it. Clips from all three are entered in AudioDevice's list, which lets the
 * device drop their buffers when it closes. The samples stay in memory after the upload, so a
 * buffer can be made again once a device is open.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <filesystem>
#include <map>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace app {

AudioClip::~AudioClip() {
    // Leaves the device's list first, so that a closing device cannot reach a clip that is being
    // destroyed. The buffer is deleted only while a context exists, because OpenAL calls need one.
    AudioDevice::RemoveClip(this);
    if (buffer_ && AudioDevice::Available()) alDeleteBuffers(1, &buffer_);
}

namespace {
// Clips by resolved file; weak, so that a clip goes once nobody holds it.
std::mutex cacheMutex;
std::map<std::string, std::weak_ptr<AudioClip>> cache;

// The resolved path is the cache key, so lookups depend on the file found and not on the text
// passed in.
std::filesystem::path Resolve(const std::string& path) {
    return std::filesystem::path(path).is_absolute() ? std::filesystem::path(path)
                                                     : Paths::Asset(path);
}
}  // namespace

bool AudioClip::IsLoaded(const std::string& path) {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(Resolve(path).string());
    return it != cache.end() && !it->second.expired();
}

// Touches neither the cache nor the device list, which is why Load can call it without a lock. The
// callers register the finished clip.
std::shared_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file,
                                             const std::string& path) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        Log::Error("Audio: cannot read " + path + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = file.stem().string();
    clip->path_ = path;
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.samplerate;
    // A frame holds one sample per channel, so 100 stereo frames need 200 values. The second
    // resize below trims the vector to what was really read, in case the file ends early.
    clip->samples_.resize(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(sf, clip->samples_.data(), info.frames);
    sf_close(sf);
    clip->samples_.resize(static_cast<size_t>(got) * info.channels);
    if (info.channels < 1 || info.channels > 2) {
        Log::Error("Audio: " + path + " has " + std::to_string(info.channels) +
                   " channels; only mono and stereo play");
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::filesystem::path file = Resolve(path);
    {
        std::lock_guard lock(cacheMutex);
        // Looking up an unknown file adds an empty weak pointer. That is harmless, as lock() gives
        // null for it and IsLoaded counts it as expired.
        if (auto clip = cache[file.string()].lock()) return clip;
    }
    // Decoded without the lock, so that a loading thread's long piece holds up no one.
    std::shared_ptr<AudioClip> clip = Decode(file, path);
    if (!clip) return nullptr;
    std::lock_guard lock(cacheMutex);
    // Two threads may decode the same file at once. The first to get here stores its clip; the
    // other drops its own and returns the stored one, so both share a single clip.
    if (auto other = cache[file.string()].lock()) return other;  // decoded meanwhile elsewhere
    AudioDevice::AddClip(clip.get());
    cache[file.string()] = clip;
    return clip;
}

// The cache is left as it was, so a later Load can still return an older clip that someone holds.
std::shared_ptr<AudioClip> AudioClip::LoadFresh(const std::string& path) {
    std::shared_ptr<AudioClip> clip = Decode(Resolve(path), path);
    if (clip) AudioDevice::AddClip(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    AudioDevice::AddClip(clip.get());
    return clip;
}

float AudioClip::Length() const {
    // 44100 frames at 22050 Hz give 2 seconds; a rate of zero gives 0 instead of a division by
    // zero.
    return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(Frames()) / sampleRate_) : 0.0f;
}

unsigned AudioClip::Buffer() {
    if (buffer_ || !AudioDevice::Available() || samples_.empty()) return buffer_;
    // Clears an error left by earlier OpenAL calls, which the check below would otherwise blame on
    // this clip.
    alGetError();
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the sound device refused the clip " + name_);
        alDeleteBuffers(1, &buffer_);
        // Back to 0, so callers see that there is no buffer and the next call tries again.
        buffer_ = 0;
    }
    return buffer_;
}

// AudioDevice::Close calls this while its context is still current, which the delete needs.
// Zeroing the name keeps the destructor from deleting it a second time.
void AudioClip::ForgetBuffer() {
    if (buffer_) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
}

}  // namespace app
