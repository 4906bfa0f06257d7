#pragma once
// A sound clip: decoded 16-bit samples (libsndfile reads WAV, OGG Vorbis, FLAC) and, once it is
// first played, an OpenAL buffer holding them. Clips load once per file and are shared.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace app {

class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The clip of a sound file, a path relative to the assets folder or absolute; decoded on
    /// the first call and shared while anyone holds it. Null (and an error line) on failure.
    /// Safe to call from a loading thread.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// The clip of a file that may have changed since it was last read: decoded anew, shared
    /// with no one. Null (and an error line) on failure.
    static std::shared_ptr<AudioClip> LoadFresh(const std::string& path);
    /// True while a clip of that file is decoded and held by someone.
    static bool IsLoaded(const std::string& path);
    /// A clip made from interleaved samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int sampleRate);

    /// The file name without folder and extension ("click").
    const std::string& Name() const { return name_; }
    /// The path it was loaded by; empty for generated clips.
    const std::string& Path() const { return path_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    /// Length in seconds at its own speed.
    float Length() const;
    const std::vector<int16_t>& Samples() const { return samples_; }

    /// The OpenAL buffer, made on first use; 0 without a sound device. Main thread only.
    unsigned Buffer();
    /// Drops the buffer (the device is closing).
    void ForgetBuffer();

  private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file,
                                             const std::string& path);
    std::string name_, path_;
    std::vector<int16_t> samples_;
    int channels_ = 0, sampleRate_ = 0;
    unsigned buffer_ = 0;
};

using ClipRef = std::shared_ptr<AudioClip>;

}  // namespace app
