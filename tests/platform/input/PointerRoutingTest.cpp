/*
 * Drives one pointer, as mouse and again as touch, over three stacked shapes and counts which node
 * gets each press hook. The fixture lays a large background under a square under an emoji sticker,
 * each with its own PressRecorder. A press picks a target, the frames that follow send it held
 * calls, and the release ends it, with a click only if the pointer is still over that target. Each
 * test reads the counters straight after a pointer action.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

// Counts the pointer hooks its node receives.
class PressRecorder : public Component {
  public:
    // The counters only rise and are not reset, so expectations later in a test include the
    // earlier actions.
    int begins = 0, helds = 0, ends = 0, clicks = 0;
    Vec2 lastWorld;
    void OnPressBegin(const PointerEvent& e) override { ++begins, lastWorld = e.worldPosition; }
    void OnPressHeld(const PointerEvent& e) override { ++helds, lastWorld = e.worldPosition; }
    void OnPressEnd(const PointerEvent& e) override { ++ends, lastWorld = e.worldPosition; }
    void OnClick(const PointerEvent&) override { ++clicks; }
};

class PointerRouting : public WorldFixture,
                       public ::testing::WithParamInterface<PointerDriver::Kind> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A background catch area behind everything, a square, and an emoji sticker over it.
        Node* bg = EmptyScene().CreateNode("Background");
        // The area is large enough to lie under every point these tests use, so a press that
        // misses the other shapes lands here.
        bg->AddComponent<BoxHitShape>()->size = {100, 100};
        background = bg->AddComponent<PressRecorder>();
        SpriteView* sq = Place("Square", Art("blue.svg"), {0, 0}, 1);
        sq->node().SetLocalScale({2, 2, 1});  // 2 x 2 units
        sq->node().AddComponent<PolygonHitShape>();
        square = sq->node().AddComponent<PressRecorder>();
        SpriteView* tree = Place("Tree", "emoji:🌳", {0, 0}, 2);
        tree->node().AddComponent<PolygonHitShape>();
        sticker = tree->node().AddComponent<PressRecorder>();
    }
    PressRecorder *background = nullptr, *square = nullptr, *sticker = nullptr;
    // Built from the test's parameter, so the same test body runs once as mouse and once as touch.
    PointerDriver pointer{GetParam()};
};

TEST_P(PointerRouting, TopmostShapeGetsThePress) {
    pointer.ClickWorld({0, 0});
    EXPECT_EQ(sticker->begins, 1);
    EXPECT_EQ(sticker->clicks, 1);
    // Neither count can be negative, so a sum of zero proves that both are zero.
    EXPECT_EQ(square->begins + background->begins, 0);
    // Raising the square over the sticker changes who gets it.
    square->GetComponent<SpriteView>()->SetDrawOrder(3);
    pointer.ClickWorld({0, 0});
    EXPECT_EQ(square->begins, 1);
    // Still 1 from the first click: the second press went to the square alone.
    EXPECT_EQ(sticker->begins, 1);
}

TEST_P(PointerRouting, TransparentCornerFallsThrough) {
    // The emoji's upper-left corner is transparent; the square (1 unit each way) is under it.
    pointer.PressWorld({-0.64f, 0.6f});
    pointer.Release();
    EXPECT_EQ(sticker->begins, 0);
    EXPECT_EQ(square->begins, 1);
    // Beyond the square only the background is left.
    pointer.ClickWorld({-0.64f + 3, 0.6f});
    // The click was at x = -0.64 + 3 = 2.36, past the square's right edge at 1.
    EXPECT_EQ(background->begins, 1);
    EXPECT_EQ(background->clicks, 1);
}

TEST_P(PointerRouting, HeldEveryFrameAndEndWhereverReleased) {
    pointer.PressWorld({0, 0});
    EXPECT_EQ(sticker->begins, 1);
    // The frame of the press counts as the begin and not as a held frame as well.
    EXPECT_EQ(sticker->helds, 0);
    pointer.Hold(3);
    EXPECT_EQ(sticker->helds, 3);
    pointer.MoveToWorld({4, 2});  // off every sticker
    // The move takes one frame, so the count goes from 3 to 4. The sticker stays the target
    // although the pointer has left it, and its events carry the new position.
    EXPECT_EQ(sticker->helds, 4);
    EXPECT_NEAR(sticker->lastWorld.x, 4, 0.02);
    EXPECT_NEAR(sticker->lastWorld.y, 2, 0.02);
    pointer.Release();
    EXPECT_EQ(sticker->ends, 1);
    EXPECT_EQ(sticker->clicks, 0) << "released off the sticker";
    EXPECT_EQ(background->begins + background->ends, 0)
        << "the release goes to the pressed shape only";
    pointer.Hold(2);
    EXPECT_EQ(sticker->helds, 4) << "nothing after the release";
    EXPECT_EQ(PointerRouter::PressedNode(), nullptr);
}

TEST_P(PointerRouting, DestroyedTargetEndsQuietly) {
    pointer.PressWorld({0, 0});
    // The recorder goes with its node, so the checks below read only the other two: the release
    // must not be handed on to a shape underneath.
    Destroy(&sticker->node());
    pointer.Hold(1);
    pointer.Release();
    EXPECT_EQ(square->ends + background->ends, 0);
}

TEST_P(PointerRouting, APressWhoseReleaseNeverCameEndsAtTheNextPress) {
    pointer.PressWorld({0, 0});
    pointer.PressWorld({-0.64f + 3, 0.6f});  // no release in between
    // The second press first closes the open one. That counts as an end but not as a click,
    // because no release took place over the sticker.
    EXPECT_EQ(sticker->ends, 1);
    EXPECT_EQ(sticker->clicks, 0);
    EXPECT_EQ(background->begins, 1);
    pointer.Release();
    EXPECT_EQ(background->clicks, 1);
}

TEST_P(PointerRouting, PointerStateIsTheSameForTheWholeFrame) {
    pointer.PressWorld({1, 1});
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerDownThisFrame());
    pointer.Hold(1);
    // The press flag lasts one frame, while the held state goes on until the release.
    EXPECT_FALSE(Input::PointerDownThisFrame());
    pointer.Release();
    EXPECT_TRUE(Input::PointerUpThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    // Touch numbers start at 0 and the mouse is -1. The number can still be read in the frame of
    // the release.
    EXPECT_EQ(Input::PointerId(), GetParam() == PointerDriver::Touch ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PointerRouting,
                         ::testing::Values(PointerDriver::Mouse, PointerDriver::Touch),
                         [](const auto& info) {
                             // Gives the two runs readable names in the test list in place of bare
                             // indexes.
                             return info.param == PointerDriver::Touch ? "Touch" : "Mouse";
                         });

}  // namespace
}  // namespace app::test
