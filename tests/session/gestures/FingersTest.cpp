// Several fingers at once through real SDL finger events: two stickers dragged together, a
// pinch that grows and turns a sticker (on it, or with one finger beside it), a finger lifted
// in the middle of a pinch, a third finger, a finger on a button beside one on a sticker, and
// two fingers dragging the whole picture. Each gesture is one step of the journal.
#include <cmath>

#include "platform/input/Input.h"
#include "session/StickerFixture.h"
#include "support/FingerDriver.h"

namespace app {
namespace {

// Slack in world units for positions reached by dragging; scales and angles have tolerances of
// their own.
constexpr float kNear = 0.02f;

// Every test starts from the same picture: two stickers six units apart, neither selected, and an
// empty journal, so UndoSteps counts only what the test's own gestures recorded.
class FingersTest : public test::StickerFixture {
  protected:
    void SetUp() override {
        StickerFixture::SetUp();
        Open(4);
        a = Put("tree", {-3, 0});
        b = Put("home", {3, 0});
        Step();
        gc->SetSelectedPaintItem(nullptr);
        // Cleared last, so that nothing recorded while placing or deselecting is left for a test's
        // Undo to reach.
        gc->journal.Clear();
    }
    static Vec2 At(const PaintItem* p) { return p->GetNode()->Position().xy(); }
    void ExpectAt(const PaintItem* p, Vec2 want) {
        EXPECT_NEAR(At(p).x, want.x, kNear);
        EXPECT_NEAR(At(p).y, want.y, kNear);
    }
    // All the fingers go up before the one frame runs, so their releases are handled together
    // rather than a frame apart.
    void Lift(std::initializer_list<SDL_FingerID> ids) {
        for (SDL_FingerID id : ids) fingers.Up(id);
        fingers.Frame();
    }

    // The tests run Frame themselves after Down and Up, but read the outcome straight after
    // MoveWorld.
    test::FingerDriver fingers;
    // Borrowed pointers. Placing the stickers is no longer in the journal, so an Undo in a test
    // cannot take them away.
    PaintItem *a = nullptr, *b = nullptr;
};

TEST_F(FingersTest, TwoFingersDragTwoStickersAtTheSameTime) {
    const Vec2 fromA = At(a), fromB = At(b);
    fingers.DownWorld(1, fromA);
    fingers.DownWorld(2, fromB);
    fingers.Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_TRUE(a->isClicked && b->isClicked);
    // The two paths differ in both direction and length, so a sticker that followed the wrong
    // finger, or a shared movement, would end in the wrong place.
    fingers.MoveWorld({{1, fromA + Vec2(0, -2)}, {2, fromB + Vec2(-1, 2)}}, 10);
    ExpectAt(a, fromA + Vec2(0, -2));
    ExpectAt(b, fromB + Vec2(-1, 2));
    Lift({1, 2});
    EXPECT_FALSE(a->isClicked || b->isClicked);
    // One finger on each sticker is a plain drag: neither scale nor rotation may change, however
    // the fingers move relative to each other.
    EXPECT_EQ(a->Transform(), StickerTransform{});
    // One step for each sticker, although both were dragged and dropped together; hence the two
    // undos below.
    EXPECT_EQ(gc->journal.UndoSteps(), 2u);
    gc->Undo();
    gc->Undo();
    ExpectAt(a, fromA);
    ExpectAt(b, fromB);
}

TEST_F(FingersTest, APinchGrowsTwiceAndTurnsAQuarterAboutTheFingersMiddleAsOneStep) {
    const Vec2 p = At(a);
    fingers.DownWorld(1, p - Vec2(0.4f, 0));
    fingers.DownWorld(2, p + Vec2(0.4f, 0));
    fingers.Frame();
    EXPECT_EQ(a->PressCount(), 2);
    // The fingers go from 0.8 apart to 1.6 apart, so the scale is 1.6 / 0.8 = 2. The line from
    // finger 1 to finger 2 turns from pointing right to pointing up, which is 90 degrees. Their
    // middle stays at p, so the sticker must not move.
    fingers.MoveWorld({{1, p - Vec2(0, 0.8f)}, {2, p + Vec2(0, 0.8f)}}, 12);
    EXPECT_NEAR(a->Transform().scale, 2, 0.01f);
    EXPECT_NEAR(a->Transform().rotation, 90, 0.5f);
    EXPECT_NEAR(a->GetNode()->LocalScale().x, 2, 0.01f);
    EXPECT_NEAR(a->GetNode()->LocalRotation(), 90, 0.5f);
    ExpectAt(a, p);
    Lift({1, 2});
    EXPECT_EQ(gc->journal.UndoSteps(), 1u);
    gc->Undo();
    EXPECT_EQ(a->Transform(), StickerTransform{});
    // Compared exactly: undo has to bring back the old scale itself, not a value close to it.
    EXPECT_EQ(a->GetNode()->LocalScale().x, 1);
    gc->Redo();
    EXPECT_NEAR(a->Transform().scale, 2, 0.01f);
    EXPECT_NEAR(a->Transform().rotation, 90, 0.5f);
}

TEST_F(FingersTest, AFingerBesideAStickerJoinsItsPressAndTheScaleStopsAtItsBounds) {
    const Vec2 p = At(b);
    fingers.DownWorld(1, p);
    // This frame lets finger 1 take hold of the sticker first; the second finger can only join a
    // press that already exists.
    fingers.Frame();
    fingers.DownWorld(2, p + Vec2(1.2f, 0));  // on the empty picture, beside the sticker
    fingers.Frame();
    EXPECT_EQ(b->PressCount(), 2);
    // The distance grows from 1.2 to 2.4, a scale of 2.
    fingers.MoveWorld({{2, p + Vec2(2.4f, 0)}}, 6);
    EXPECT_NEAR(b->Transform().scale, 2, 0.01f);
    // 8 / 1.2 is about 6.7 and, further down, 0.1 / 1.2 is about 0.08. Both lie beyond the bounds,
    // so the same pinch has to stop at the largest scale and still be able to shrink to the
    // smallest.
    fingers.MoveWorld({{2, p + Vec2(8, 0)}}, 6);
    EXPECT_FLOAT_EQ(b->Transform().scale, StickerTransform::kMaxScale);
    fingers.MoveWorld({{2, p + Vec2(0.1f, 0)}}, 6);
    EXPECT_FLOAT_EQ(b->Transform().scale, StickerTransform::kMinScale);
    Lift({1, 2});
    // A finger far from every sticker deselects as before and joins nothing.
    fingers.DownWorld(3, p + Vec2(-5, 3));
    fingers.Frame();
    EXPECT_EQ(b->PressCount(), 0);
    EXPECT_FALSE(gc->curSelectPaintItem);
    Lift({3});
}

TEST_F(FingersTest, AFingerLiftedMidPinchLeavesTheOtherDraggingWithoutAJump) {
    const Vec2 p = At(a);
    fingers.DownWorld(1, p - Vec2(0.4f, 0));
    fingers.DownWorld(2, p + Vec2(0.4f, 0));
    fingers.Frame();
    // From 0.8 to 1.2 apart gives 1.5.
    fingers.MoveWorld({{1, p - Vec2(0.6f, 0)}, {2, p + Vec2(0.6f, 0)}}, 5);
    EXPECT_NEAR(a->Transform().scale, 1.5f, 0.01f);
    Lift({2});
    EXPECT_EQ(a->PressCount(), 1);
    // The finger left is 0.6 to the side of the sticker's middle. The sticker must stay where it
    // is instead of centring itself under that finger.
    ExpectAt(a, p);
    // From here only the finger's own movement of (1, -1) counts, and the scale reached in the
    // pinch is kept.
    fingers.MoveWorld({{1, p - Vec2(0.6f, 0) + Vec2(1, -1)}}, 5);
    ExpectAt(a, p + Vec2(1, -1));
    EXPECT_NEAR(a->Transform().scale, 1.5f, 0.01f);
    Lift({1});
    // The pinch and the drag that follows it are one step, because the sticker was held
    // throughout; a single undo restores both place and scale.
    EXPECT_EQ(gc->journal.UndoSteps(), 1u);
    gc->Undo();
    ExpectAt(a, p);
    EXPECT_EQ(a->Transform().scale, 1);
}

TEST_F(FingersTest, AThirdFingerDragsAnotherStickerWhileTwoPinchAndAFourthOnThePinchIsIgnored) {
    const Vec2 pa = At(a), pb = At(b);
    fingers.DownWorld(1, pa - Vec2(0.4f, 0));
    fingers.DownWorld(2, pa + Vec2(0.4f, 0));
    fingers.DownWorld(3, pb);
    fingers.Frame();
    // It lands on the sticker a frame later, when two fingers already hold it. The input still
    // counts it as a touch, but the sticker's press count stays at 2.
    fingers.DownWorld(4, pa + Vec2(0, 0.3f));
    fingers.Frame();
    EXPECT_EQ(Input::TouchCount(), 4);
    EXPECT_EQ(a->PressCount(), 2);
    fingers.MoveWorld(
        {{1, pa - Vec2(0.8f, 0)}, {2, pa + Vec2(0.8f, 0)}, {3, pb + Vec2(0, -2)}, {4, pa}}, 8);
    EXPECT_NEAR(a->Transform().scale, 2, 0.01f);
    ExpectAt(a, pa);
    ExpectAt(b, pb + Vec2(0, -2));
    Lift({1, 2, 3, 4});
    EXPECT_EQ(Input::TouchCount(), 0);
    // One step for the pinch and one for the drag; the ignored finger adds none.
    EXPECT_EQ(gc->journal.UndoSteps(), 2u);
}

TEST_F(FingersTest, AFingerOnAButtonAndOneOnAStickerEachDoTheirOwnThing) {
    Vec2 bigger;
    // Down takes a screen position, unlike DownWorld, so the button's centre is looked up on the
    // screen first.
    ASSERT_TRUE(test::PointerDriver::NodeScreenCenter(gc->biggerButton->GetNode()->Path(), bigger));
    const Vec2 from = At(b);
    fingers.Down(1, bigger);
    fingers.Frame();
    fingers.DownWorld(2, from);
    fingers.Frame();
    EXPECT_EQ(b->PressCount(), 1);
    EXPECT_EQ(gc->curSelectPaintItem.Get(), b);
    fingers.MoveWorld({{2, from + Vec2(-1, -1)}}, 5);
    Lift({2});
    ExpectAt(b, from + Vec2(-1, -1));
    Lift({1});  // the button's press outlived the drag: it clicks, on the sticker selected
    // One click multiplies the scale of 1 by the step once. Only the selected sticker changes.
    EXPECT_NEAR(b->Transform().scale, GameControl::kScaleStep, 1e-4f);
    EXPECT_EQ(a->Transform().scale, 1);
    EXPECT_EQ(gc->journal.UndoSteps(), 2u);
    // One finger per button: a second finger on a button already held clicks nothing more.
    fingers.Down(1, bigger);
    fingers.Frame();
    fingers.Down(3, bigger);
    fingers.Frame();
    Lift({3});
    Lift({1});
    // Two clicks in all, one from each part of this test; a click from the second finger would
    // have multiplied by the step a third time.
    EXPECT_NEAR(b->Transform().scale, GameControl::kScaleStep * GameControl::kScaleStep, 1e-4f);
}

TEST_F(FingersTest, TwoFingersOnTheEmptyPictureMoveTheWholePictureAsOneStep) {
    const Vec2 pa = At(a), pb = At(b);
    const Vec3 offset = gc->paintItemRootOffset;
    fingers.DownWorld(1, {-1, 3});
    fingers.DownWorld(2, {1, 3});
    fingers.Frame();
    // Both fingers move by (0.5, -1) and stay 2 apart, so the picture is shifted by just that
    // much.
    fingers.MoveWorld({{1, {-0.5f, 2}}, {2, {1.5f, 2}}}, 6);
    ExpectAt(a, pa + Vec2(0.5f, -1));
    ExpectAt(b, pb + Vec2(0.5f, -1));
    Lift({1, 2});
    // The shift is kept in the root's offset, which undo must restore exactly along with the
    // stickers.
    EXPECT_NEAR(gc->paintItemRootOffset.x, offset.x + 0.5f, kNear);
    EXPECT_EQ(gc->journal.UndoSteps(), 1u);
    gc->Undo();
    ExpectAt(a, pa);
    EXPECT_EQ(gc->paintItemRootOffset, offset);
}

}  // namespace
}  // namespace app
