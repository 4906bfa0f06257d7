#pragma once
// Easing functions: map the linear progress t in [0, 1] to the eased progress.
namespace app {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InOutSine
};

float Evaluate(Ease ease, float t);

}  // namespace app
