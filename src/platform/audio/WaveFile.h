#pragma once
// The bytes of a WAV file (RIFF, PCM 16-bit little-endian) holding interleaved samples.
#include <cstdint>
#include <span>
#include <string>

namespace app {

std::string WaveBytes(std::span<const int16_t> samples, int channels, int sampleRate);

}  // namespace app
