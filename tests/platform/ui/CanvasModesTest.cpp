/*
 * Checks where a canvas and its widgets end up when a camera or the canvas's own transform places
 * them, and which of two canvases is drawn in front. Expected values go from canvas units to world
 * units to pixels, with 72 pixels to a world unit in the 1280 x 720 window. Positions are compared
 * with captured pixels, and in world mode with pointer clicks too.
 */
#include <gtest/gtest.h>

#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/PushButton.h"

namespace app::test {
namespace {

using CanvasModes = InterfaceFixture;

TEST_F(CanvasModes, CameraModeLivesInWorldUnitsOverTheWholeView) {
    Camera* cam = Camera::Main();
    cam->node().SetPosition({3, 1, -10});
    canvas->SetRenderMode(Canvas::CameraSpace);
    ImageWidget* box = Box("Box", Root(), {480, 0}, {200, 200}, {1, 0, 0, 1});
    Step(1);
    // The canvas covers the view: its centre is the camera's, a unit of it 2/3 of a pixel.
    EXPECT_NEAR(Root()->Position().x, 3, 1e-4);
    EXPECT_NEAR(Root()->LocalScale().x, (2.0f / 3.0f) / 72.0f, 1e-6);
    const Vec3 world = box->GetNode()->Position();
    // 480 units are 320 pixels, or about 4.44 world units, to the right of the camera at x = 3.
    EXPECT_NEAR(world.x, 3 + 480 * (2.0f / 3.0f) / 72.0f, 1e-3) << "positions are world units";
    const app::Rect r = box->Rect()->ScreenRect();
    EXPECT_NEAR(r.x + r.w / 2, 640 + 320, 0.5);
    EXPECT_NEAR(r.w, 200 * 2.0f / 3.0f, 0.5);
    EXPECT_TRUE(FrameImage::Capture().At(960, 360).Near(kRed));
}

TEST_F(CanvasModes, WorldModeIsPlacedByItsOwnTransform) {
    canvas->SetRenderMode(Canvas::World);
    Root()->SetPosition({-2, 0, 0});
    Root()->SetLocalScale({0.01f, 0.01f, 1});
    Root()->GetComponent<LayoutRect>()->SetSizeDelta({400, 300});
    // In world mode the size comes from the root's own rectangle, not from the window.
    EXPECT_EQ(canvas->CanvasSize(), (Vec2{400, 300}));
    ImageWidget* box = Box("Box", Root(), {0, 0}, {100, 100}, {0, 0, 1, 1});
    Step(1);
    // 100 canvas units x 0.01 = 1 world unit = 72 pixels, centred on world (-2, 0).
    const app::Rect r = box->Rect()->ScreenRect();
    EXPECT_NEAR(r.w, 72, 0.5);
    EXPECT_NEAR(r.x + r.w / 2, 640 - 144, 0.5);
    EXPECT_TRUE(FrameImage::Capture().At(640 - 144, 360).Near(kBlue));
    int clicks = 0;
    box->GetNode()->AddComponent<PushButton>()->onClick.AddListener([&clicks] { ++clicks; });
    // The button reaches 36 pixels to either side of its centre, so the click at 30 hits and the
    // one at 40 misses.
    pointer.Click({640 - 144 + 30, 360});
    pointer.Click({640 - 144 + 40, 360});
    EXPECT_EQ(clicks, 1) << "the pointer meets the button where it is drawn";
}

TEST_F(CanvasModes, HigherSortOrderDrawsOnTop) {
    Canvas* second = EmptyScene().CreateNode("Popup")->AddComponent<Canvas>();
    Box("Under", Root(), {}, {300, 300}, {1, 0, 0, 1});
    Box("Over", second->GetNode(), {}, {300, 300}, {0, 0, 1, 1});
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kBlue));
    // The popup is in front until this canvas gets the higher order, which brings its red box
    // forward.
    canvas->sortOrder = 10;
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kRed));
}

}  // namespace
}  // namespace app::test
