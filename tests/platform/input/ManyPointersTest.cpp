// Every finger a pointer of its own, the mouse another: numbers by the lowest free, presses
// routed to each pointer's own node at the same time, and the events SDL makes from touches
// (mouse events from the touch mouse) or from the mouse (touches of the mouse's touch device)
// never counting twice.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "support/FingerDriver.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

class Presses : public Component {
  public:
    std::vector<int> begun, ended;
    void OnPressBegin(const PointerEvent& e) override { begun.push_back(e.pointerId); }
    void OnPressEnd(const PointerEvent& e) override { ended.push_back(e.pointerId); }
};

class ManyPointersTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        for (float x : {-3.0f, 3.0f}) {
            SpriteView* sq = Place("Square", Art("blue.svg"), {x, 0}, 1);
            sq->node().SetLocalScale({2, 2, 1});
            sq->node().AddComponent<BoxHitShape>();
            (x < 0 ? left : right) = sq->node().AddComponent<Presses>();
        }
    }
    static void PushMouseButton(Uint32 type, Vec2 screen, Uint32 which) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(screen.x);
        e.button.y = static_cast<Sint32>(720 - screen.y);
        SDL_PushEvent(&e);
    }
    static void PushMouseTouch(Vec2 screen) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = SDL_MOUSE_TOUCHID;
        e.tfinger.fingerId = 0;
        e.tfinger.x = screen.x / 1280;
        e.tfinger.y = 1 - screen.y / 720;
        SDL_PushEvent(&e);
    }
    Presses *left = nullptr, *right = nullptr;
    FingerDriver fingers;
};

TEST_F(ManyPointersTest, FingersTakeTheLowestFreeNumberAndPressTheirOwnNodes) {
    fingers.DownWorld(70, {-3, 0});
    fingers.DownWorld(71, {3, 0});
    fingers.Frame();
    EXPECT_EQ(left->begun, std::vector<int>{0});
    EXPECT_EQ(right->begun, std::vector<int>{1});
    EXPECT_EQ(Input::HeldPointers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Input::PointerId(), 0) << "the first finger down is the primary pointer";
    fingers.Up(70);
    fingers.Frame();
    EXPECT_EQ(left->ended, std::vector<int>{0});
    EXPECT_TRUE(Input::PointerHeld(1));
    EXPECT_FALSE(Input::PointerHeld()) << "the primary pointer lifted";
    fingers.DownWorld(72, {-3, 0});  // takes number 0 again
    fingers.Frame();
    EXPECT_EQ(left->begun, (std::vector<int>{0, 0}));
    EXPECT_EQ(PointerRouter::PressedNode(0), &left->node());
    EXPECT_EQ(PointerRouter::PressedNode(1), &right->node());
    fingers.Up(71);
    fingers.Up(72);
    fingers.Frame();
    EXPECT_TRUE(Input::HeldPointers().empty());
}

TEST_F(ManyPointersTest, EventsSdlMakesFromTouchesOrTheMouseCountOnce) {
    const Vec2 l = PointerDriver::WorldToScreen({-3, 0}), r = PointerDriver::WorldToScreen({3, 0});
    // A finger and the mouse press SDL makes from it.
    fingers.Down(5, l);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, l, SDL_TOUCH_MOUSEID);
    // The mouse and the touch SDL makes from it.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, r, 0);
    PushMouseTouch(r);
    fingers.Frame();
    EXPECT_EQ(left->begun, std::vector<int>{0});
    EXPECT_EQ(right->begun, std::vector<int>{-1});
    EXPECT_EQ(Input::TouchCount(), 1);
    // Focus lost: every press ends, each for its own node.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    fingers.Frame();
    EXPECT_EQ(left->ended, std::vector<int>{0});
    EXPECT_EQ(right->ended, std::vector<int>{-1});
    EXPECT_TRUE(Input::HeldPointers().empty());
}

}  // namespace
}  // namespace app::test
