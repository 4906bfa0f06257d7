#pragma once
// The mixer: a gain per named group of players ("music", "effects"; the program names them).
// A player's output is its own volume times its group's gain; a group nobody set plays at 1.
// A change reaches every playing source on the next frame.
#include <string>

namespace app {

class AudioMixer {
  public:
    static void SetGain(const std::string& group, float gain);
    static float Gain(const std::string& group);
    /// Every group back to 1 (tests).
    static void Reset();
};

}  // namespace app
