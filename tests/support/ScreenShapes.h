#pragma once
// The four screen shapes the game is laid out for: the reference 16:9 at two sizes, a wide
// phone-like 20:9 and a 4:3 tablet, as the values of a parameterised test named "1920x1080".
#include <gtest/gtest.h>

#include <string>

namespace app::test {

struct Shape {
    int width, height;
};

inline auto ScreenShapes() {
    return ::testing::Values(Shape{1920, 1080}, Shape{1280, 720}, Shape{2400, 1080},
                             Shape{1024, 768});
}

inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace app::test
