#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "session/ShippedMainScene.h"
#include "session/goals/GoalHint.h"
#include "ui/widgets/RectFullScreen.h"

namespace app {
namespace {

// The hint in the shipped main scene, with the clock advanced by hand.
class GoalHintTest : public test::ShippedMainSceneTest {
  protected:
    void SetUp() override {
        ShippedMainSceneTest::SetUp();
        ASSERT_TRUE(gc->goalHint && gc->goalHint->finger);
        hint = gc->goalHint.Get();
    }
    void OpenPastTheCard(int index) {
        Open(index);
        gc->sceneDesPanel->SetActive(false);
        Step(2);
    }
    void Put(const std::string& spriteId, Vec2 at) {
        ButtonWith(spriteId)->SetPaintItem(spriteId, Vec3(at), 0, {});
        Step(2);
    }
    Node* Finger() const { return hint->finger->fingerImage->GetNode(); }
    bool FingerShown() const { return Finger()->ActiveInHierarchy(); }
    // Where the finger points on the screen as laid out: its pivot is the fingertip.
    Vec2 FingerOnScreen() const {
        const LayoutRect* rect = Finger()->GetComponent<LayoutRect>();
        const Rect r = rect->ScreenRect();
        return {r.x + rect->pivot.x * r.w, r.y + rect->pivot.y * r.h};
    }
    Vec2 FingerInWorld() const {
        return Camera::Main()->ScreenToWorldPoint(Vec3(FingerOnScreen())).xy();
    }

    GoalHint* hint = nullptr;
};

TEST_F(GoalHintTest, AfterTwentyQuietSecondsTheNeededButtonPulsesAndTheFingerDragsOnce) {
    OpenPastTheCard(5);  // the seaside: a crab on the sand first
    Node* crabs = ButtonWith("🦀")->GetNode();
    const Rect button = crabs->GetComponent<LayoutRect>()->ScreenRect();  // before it beats
    StepSeconds(19.5);
    EXPECT_EQ(hint->Shown(), 0);
    EXPECT_FALSE(FingerShown());
    EXPECT_EQ(hint->Pulsing(), nullptr);

    StepSeconds(0.6);
    ASSERT_EQ(hint->Shown(), 1);
    EXPECT_EQ(hint->Pulsing(), crabs);
    ASSERT_TRUE(FingerShown());
    const Vec2 startAt = FingerOnScreen();
    EXPECT_NEAR(startAt.x, button.x + button.w / 2, 2);
    EXPECT_NEAR(startAt.y, button.y + button.h / 2, 2);

    float largest = 1;
    Vec2 lastInWorld;
    for (int i = 0; i < 200 && FingerShown(); ++i) {
        largest = std::max(largest, crabs->LocalScale().x);
        lastInWorld = FingerInWorld();
        Step();
    }
    EXPECT_FALSE(FingerShown());  // the drag is shown once
    EXPECT_GT(largest, 1.05f);    // the button beat meanwhile
    const SceneData& seaside = *gc->sceneDataList[5];
    EXPECT_TRUE(goals::InsideRegion(seaside.regions.at("sand"), lastInWorld))
        << lastInWorld.x << ", " << lastInWorld.y;
    EXPECT_TRUE(gc->pictureArea.Contains(lastInWorld));
    StepSeconds(5);
    EXPECT_EQ(hint->Shown(), 1);
    EXPECT_FALSE(FingerShown());
}

TEST_F(GoalHintTest, ProgressStartsTheWaitAgainAndAMetSceneShowsNone) {
    OpenPastTheCard(5);
    StepSeconds(15);
    Put("🦀", {0, -3});  // the crab's goal met
    StepSeconds(15);
    EXPECT_EQ(hint->Shown(), 0);  // 30 s in the scene, but only 15 since the crab
    StepSeconds(6);
    EXPECT_EQ(hint->Shown(), 1);
    EXPECT_EQ(hint->Pulsing(), ButtonWith("🐢")->GetNode());  // the turtle still wanted

    Put("🐢", {-4, -3});
    EXPECT_EQ(hint->Pulsing(), nullptr);  // progress ends the hint shown
    EXPECT_FALSE(FingerShown());
    Put("⛵", {3, 0.5f});
    ASSERT_TRUE(gc->completeRoot->ActiveSelf());
    StepSeconds(45);
    EXPECT_EQ(hint->Shown(), 1);
    EXPECT_EQ(hint->Pulsing(), nullptr);
    EXPECT_FALSE(FingerShown());
}

TEST_F(GoalHintTest, NoneWhileTheCardIsOpenNorInAFreeScene) {
    Open(0);  // the card stays open
    StepSeconds(21);
    EXPECT_EQ(hint->Shown(), 0);
    gc->sceneDesPanel->SetActive(false);
    StepSeconds(2);
    EXPECT_EQ(hint->Shown(), 0);  // a whole quiet spell after the card, not at once
    StepSeconds(18.5);
    EXPECT_EQ(hint->Shown(), 1);

    OpenPastTheCard(4);
    StepSeconds(45);
    EXPECT_EQ(hint->Shown(), 0);
    EXPECT_FALSE(FingerShown());
}

}  // namespace
}  // namespace app
