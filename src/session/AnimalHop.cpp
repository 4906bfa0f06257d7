#include "session/AnimalHop.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kReferenceFrameRate = 60;
constexpr int kIntegrationSteps = 32;
}  // namespace

float AnimalHop::Lift(double elapsed) const {
    if (Over(elapsed) || elapsed <= 0) return 0;
    const float phase = static_cast<float>(std::fmod(elapsed / hopTime, 1.0));
    // Trapezoids over [0, phase]: the curve is a smooth authored shape, so a few dozen do.
    const float h = phase / kIntegrationSteps;
    float area = 0.5f * (curve.Evaluate(0) + curve.Evaluate(phase));
    for (int i = 1; i < kIntegrationSteps; ++i) area += curve.Evaluate(h * static_cast<float>(i));
    area *= h;
    return multiplier / static_cast<float>(count) * kReferenceFrameRate * hopTime * area;
}

float LiftInsideBorder(float restY, float lift, float bottom, float top) {
    if (lift > 0) return std::min(lift, std::max(0.0f, top - restY));
    return std::max(lift, std::min(0.0f, bottom - restY));
}

}  // namespace app
