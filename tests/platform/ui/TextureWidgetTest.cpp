#include <gtest/gtest.h>

#include "platform/ui/TextureWidget.h"

namespace app {
namespace {

TEST(TextureWidgetTest, CentreCropKeepsTheMiddleWithTheTargetsShape) {
    const struct {
        int w, h;
        SDL_FPoint target;
        SDL_Rect crop;
    } cases[] = {
        {1024, 768, {400, 225}, {0, 96, 1024, 576}},     // a 4:3 picture on a 16:9 card
        {1920, 1080, {400, 300}, {240, 0, 1440, 1080}},  // 16:9 on 4:3
        {2400, 1080, {400, 225}, {240, 0, 1920, 1080}},  // a phone's picture on 16:9
        {1280, 720, {640, 360}, {0, 0, 1280, 720}},      // the same shape: all of it
        {1280, 720, {0, 360}, {0, 0, 1280, 720}},        // no target yet: all of it
    };
    for (const auto& c : cases) {
        const SDL_Rect r = TextureWidget::CentreCrop(c.w, c.h, c.target);
        EXPECT_EQ(r.x, c.crop.x) << c.w << "x" << c.h << " on " << c.target.x << "x" << c.target.y;
        EXPECT_EQ(r.y, c.crop.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.crop.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.crop.h) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace app
