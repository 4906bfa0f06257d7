/*
 * Computes sine samples in memory and wraps them in an audio clip, so tests need no sound file.
 */
#pragma once
// Generated test clips.
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace app::test {

/// A mono sine clip at 44.1 kHz.
inline ClipRef ToneClip(float seconds, float hz = 440, float amplitude = 0.5f,
                        std::string name = "tone") {
    const int rate = 44100;
    // One sample per channel step, with the fraction cut off: 0.5 s gives 22050 samples.
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(32767 * amplitude *
                                    std::sin(2 * 3.14159265358979 * hz * i / rate));
    return AudioClip::FromSamples(std::move(name), std::move(s), 1, rate);
}

}  // namespace app::test
