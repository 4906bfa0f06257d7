#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/ShippedMainScene.h"

namespace app {
namespace {

// The main scene with the shipped catalogue: the goal chips and the celebration as they play.
class GoalStripTest : public test::ShippedMainSceneTest {
  protected:
    void SetUp() override {
        ShippedMainSceneTest::SetUp();
        ASSERT_TRUE(gc && gc->goalStrip && gc->celebration);
        strip = gc->goalStrip.Get();
    }
    /// A sticker of the variant tagged `tag` at a world point.
    PaintItem* Put(const std::string& tag, Vec2 at) {
        for (auto& [id, button] : gc->buttons)
            for (const SpriteData& v : *button->spriteDatas)
                if (v.tag == tag) return button->SetPaintItem(v.spriteId, Vec3(at), 0, {});
        ADD_FAILURE() << "no variant tagged " << tag;
        return nullptr;
    }
    bool Complete() const { return gc->completeRoot->ActiveSelf(); }

    GoalStrip* strip = nullptr;
};

TEST_F(GoalStripTest, SeasideChipsTickOneByOneAndTheLastStartsTheCelebration) {
    Open(5);
    ASSERT_EQ(strip->ChipCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(strip->ChipMet(i));
    EXPECT_FALSE(Complete());

    Put("Crab", {0, -4});
    Put("Turtle", {0, 1});  // in the sea: not yet
    Step(2);
    EXPECT_TRUE(strip->ChipMet(0));
    EXPECT_FALSE(strip->ChipMet(1));
    // The chip just met bounces.
    Step(3);
    EXPECT_GT(strip->Chip(0)->LocalScale().x, 1.01f);
    EXPECT_FLOAT_EQ(strip->Chip(1)->LocalScale().x, 1.0f);

    const LayoutRect* star = gc->completeRoot->GetComponent<LayoutRect>();
    const Vec2 restAt = star->anchoredPosition;
    Put("Turtle", {-5, -4});
    Put("Boat", {3, 0.5f});
    Step(2);
    EXPECT_TRUE(strip->ChipMet(1) && strip->ChipMet(2));
    EXPECT_TRUE(Complete());
    EXPECT_TRUE(gc->celebration->IsPlaying());
    EXPECT_EQ(gc->celebration->PiecesAlive(), static_cast<size_t>(gc->celebration->pieces));
    Step(10);
    EXPECT_NE(star->anchoredPosition, restAt);  // on its way from the middle
    StepSeconds(4);
    EXPECT_FALSE(gc->celebration->IsPlaying());
    Step(2);
    EXPECT_EQ(gc->celebration->PiecesAlive(), 0u);
    EXPECT_EQ(star->anchoredPosition, restAt);
}

TEST_F(GoalStripTest, ASceneDoneAgainWhileTheStarFliesLandsItAtItsOwnSize) {
    Open(5);
    const LayoutRect* star = gc->completeRoot->GetComponent<LayoutRect>();
    const Vec2 restAt = star->anchoredPosition, restSize = star->sizeDelta;
    Put("Crab", {0, -4});
    Put("Turtle", {-5, -4});
    PaintItem* boat = Put("Boat", {3, 0.5f});
    Step(2);
    ASSERT_TRUE(Complete());
    Step(12);  // the star has grown in the middle
    ASSERT_GT(star->sizeDelta.x, restSize.x * 1.5f);
    // The boat taken ashore and back while the star is still big.
    boat->GetNode()->SetPosition({3, -4, 0});
    gc->CheckSceneComplete();
    Step(2);
    ASSERT_FALSE(Complete());
    boat->GetNode()->SetPosition({3, 0.5f, 0});
    gc->CheckSceneComplete();
    Step(2);
    ASSERT_TRUE(Complete());
    StepSeconds(4);
    EXPECT_EQ(star->anchoredPosition, restAt);
    EXPECT_EQ(star->sizeDelta, restSize);
}

TEST_F(GoalStripTest, CountsShowAsHaveOfNeedAndFollowStickersComingAndGoing) {
    Open(0);
    ASSERT_EQ(strip->ChipCount(), 3u);
    EXPECT_EQ(strip->ChipText(0), "");  // a near pair shows its two pictures only
    EXPECT_EQ(strip->ChipText(2), "0/11");
    std::vector<PaintItem*> trees;
    for (int i = 0; i < 4; ++i) trees.push_back(Put("Tree", {-5.0f + i, 2}));
    Step(2);
    EXPECT_EQ(strip->ChipText(2), "4/11");
    gc->DeletePaintItem(trees[0]);
    Step(3);
    EXPECT_EQ(strip->ChipText(2), "3/11");

    Open(4);  // the free scene has no chips
    EXPECT_EQ(strip->ChipCount(), 0u);
}

}  // namespace
}  // namespace app
