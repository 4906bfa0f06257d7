/*
 * Keeps the group gains in one map built on first use; storing clamps to 0..1, and reading a group
 * nobody set answers 1 without adding an entry.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <map>

namespace app {
namespace {

std::map<std::string, float, std::less<>>& Gains() {
    static std::map<std::string, float, std::less<>> gains;
    return gains;
}

}  // namespace

void AudioMixer::SetGain(const std::string& group, float gain) {
    Gains()[group] = std::clamp(gain, 0.0f, 1.0f);
}

float AudioMixer::Gain(const std::string& group) {
    const auto& gains = Gains();
    auto it = gains.find(group);
    return it == gains.end() ? 1.0f : it->second;
}

void AudioMixer::Reset() {
    Gains().clear();
}

}  // namespace app
