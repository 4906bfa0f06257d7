#pragma once
// The shared random generator of the whole program; tests seed it to repeat a run.
#include <cstdint>
#include <random>

namespace app {

class Random {
  public:
    static std::mt19937& Engine();
    static void Seed(uint32_t seed);
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float Value();
};

}  // namespace app
