/*
 * Turns the seconds since a motion began into an offset from rest, keeping no state between calls.
 * For fixes the kind and direction once, and Offset then picks the curve for the given time.
 * Offset knows nothing of the area's edges: OffsetInsideArea trims its result as a separate step.
 */
#include "session/AliveMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr double kDriveTime = 2.4;
constexpr float kDriveDistance = 1.8f;
constexpr double kRiseTime = 3.0, kBobTime = 3.0, kSinkTime = 2.0;
constexpr float kRiseHeight = 1.2f, kBobHeight = 0.15f;

// 0 → 1 → 0 over [0, 1], gentle at both ends and at the turn.
double OutAndBack(double t) {
    // The squared sine gives 0.5 at t = 0.25 and its peak of 1 at t = 0.5.
    return std::sin(std::numbers::pi * std::clamp(t, 0.0, 1.0)) *
           std::sin(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

float Cut(float rest, float offset, float low, float high) {
    if (offset > 0) return std::max(0.0f, std::min(offset, high - rest));
    if (offset < 0) return std::min(0.0f, std::max(offset, low - rest));
    return 0;
}

}  // namespace

AliveMotion::Kind AliveMotion::KindOf(const std::string& alive) {
    if (alive == "drive") return Kind::Drive;
    if (alive == "float") return Kind::Float;
    return Kind::None;
}

AliveMotion AliveMotion::For(Kind kind, Vec2 rest, const Rect& area) {
    const float right = area.x + area.w - rest.x, left = rest.x - area.x;
    return {kind, right >= left ? 1.0f : -1.0f};
}

double AliveMotion::Duration() const {
    switch (kind) {
        case Kind::Drive:
            return kDriveTime;
        case Kind::Float:
            return kRiseTime + kBobTime + kSinkTime;
        case Kind::None:
            break;
    }
    return 0;
}

Vec2 AliveMotion::Offset(double elapsed) const {
    if (Over(elapsed) || elapsed <= 0) return {0, 0};
    if (kind == Kind::Drive)
        return {static_cast<float>(direction * kDriveDistance * OutAndBack(elapsed / kDriveTime)),
                0};
    double lift = 0;
    if (elapsed < kRiseTime) {
        lift = kRiseHeight * Smooth(elapsed / kRiseTime);
    } else if (elapsed < kRiseTime + kBobTime) {
        const double t = (elapsed - kRiseTime) / kBobTime;
        // Two whole sine swings start and end at zero, so the bob joins the rise and the sink at
        // kRiseHeight without a jump.
        lift = kRiseHeight + kBobHeight * std::sin(2 * std::numbers::pi * 2 * t);
    } else {
        lift = kRiseHeight * (1 - Smooth((elapsed - kRiseTime - kBobTime) / kSinkTime));
    }
    return {0, static_cast<float>(lift)};
}

Vec2 OffsetInsideArea(Vec2 rest, Vec2 offset, const Rect& area) {
    return {Cut(rest.x, offset.x, area.x, area.x + area.w),
            Cut(rest.y, offset.y, area.y, area.y + area.h)};
}

}  // namespace app
