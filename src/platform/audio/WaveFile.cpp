/*
 * Builds the whole file in memory: a 44 byte header, then the samples, each number written by Put
 * with its lowest byte first whatever the machine's own order, so 0x1234 in two bytes becomes 34
 * 12.
 */
#include "platform/audio/WaveFile.h"

namespace app {
namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WaveBytes(std::span<const int16_t> samples, int channels, int sampleRate) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // The size counts what follows this field: the header's 44 bytes less 8, plus the samples.
    Put(out, 36 + data, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(sampleRate), 4);
    Put(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, data, 4);
    for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace app
