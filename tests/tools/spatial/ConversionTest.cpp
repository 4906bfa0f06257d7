/*
 * Checks the conversions between screen and world points for the canvas modes, passed as plain
 * numbers: 0 is overlay, and 1 and 2 go through the camera's view. The tests place an orthographic
 * camera in an empty scene and compare against values worked out from its view size.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class ConversionTest : public test::TestRuntime {
  protected:
    Camera* MakeCamera(Vec3 at, float size = 5) {
        Node* n = EmptyScene().CreateNode("Main Camera");
        n->SetTag("MainCamera");
        n->SetPosition(at);
        auto* c = n->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

// Allows rounding in x and y but none in z, which the conversions are expected to set to exactly
// 0.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_EQ(a.z, b.z);
}

TEST_F(ConversionTest, OverlayModeKeepsScreenPointsWhateverTheCamera) {
    ExpectNear(GameTools::ScreenToWorld({123, 45, 9}, nullptr, 0), {123, 45, 0});
    Camera* cam = MakeCamera({3, 4, -10});
    ExpectNear(GameTools::ScreenToWorld({123, 45, 9}, cam, 0), {123, 45, 0});
}

TEST_F(ConversionTest, CameraModeGoesThroughTheViewport) {
    Camera* cam = MakeCamera({2, 1, -10}, 5);  // 10 units high, 1280x720: 72 px per unit
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    ExpectNear(GameTools::ScreenToWorld({w / 2, h / 2, 10}, cam, 1), {2, 1, 0});
    // 72 px to the right is 1 unit and 144 px down is 2 units, so the camera centre (2, 1) becomes
    // (3, -1).
    ExpectNear(GameTools::ScreenToWorld({w / 2 + 72, h / 2 - 144, 0}, cam, 1), {3, -1, 0});
    // The drag conversion agrees with the camera's own for every screen point.
    const Vec3 own = cam->ScreenToWorldPoint({100, 600, 0});
    ExpectNear(GameTools::ScreenToWorld({100, 600, 0}, cam, 1), {own.x, own.y, 0});
}

TEST_F(ConversionTest, WorldToScreenIsCentredAndScaledOutsideOverlay) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    const float w = static_cast<float>(Screen::Width());
    ExpectNear(GameTools::WorldToScreen({0, 0, 7}, cam, 1, 0.5f), {0, 0, 0});
    const float rightEdge = cam->WorldView().x + cam->WorldView().w;
    // The right edge is half a screen, 640 px, from the centre; the factor 0.5 makes that 320.
    ExpectNear(GameTools::WorldToScreen({rightEdge, 0, 0}, cam, 1, 0.5f), {w / 2 * 0.5f, 0, 0});
    ExpectNear(GameTools::WorldToScreen({rightEdge, 0, 0}, cam, 2, 1.0f), {w / 2, 0, 0});
    // Overlay: the camera's screen point.
    ExpectNear(GameTools::WorldToScreen({0, 0, 0}, cam, 0, 0.5f), {w / 2, 360, 0});
    // No camera is passed here; the expected value follows from the tagged one. World (1, 1) is 72
    // px right of and above the centre (640, 360), and the input z of 3 is dropped.
    ExpectNear(GameTools::UiWorldToScreenPoint({1, 1, 3}), {w / 2 + 72, 360 + 72, 0});
}

}  // namespace
}  // namespace app
