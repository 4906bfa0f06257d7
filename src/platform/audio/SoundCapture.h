#pragma once
// Recording from the system's default capture device (a microphone) through SDL's audio
// capture, as mono 16-bit samples. SDL's audio subsystem is started only while recording, so
// a program that never records never opens it. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class SoundCapture {
  public:
    static constexpr int kSampleRate = 22050;
    /// Longest recording kept; what comes after is dropped.
    static constexpr float kMaxSeconds = 60;

    SoundCapture() = default;
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;
    ~SoundCapture();

    /// Opens the default capture device and starts recording; false when there is none or it
    /// cannot be opened (Error() says why).
    bool Start();
    /// Moves what the device captured so far into the recording; call once a frame.
    void Poll();
    /// Stops, closes the device and hands over every sample recorded.
    std::vector<int16_t> Stop();
    bool Recording() const { return device_ != 0; }
    const std::string& Error() const { return error_; }

  private:
    void Close();
    unsigned device_ = 0;
    bool audioStarted_ = false;
    std::vector<int16_t> samples_;
    std::string error_;
};

}  // namespace app
