/*
 * Checks ShakeSprite, which shows its pictures in turn, one a second, together with the
 * SpriteShakeManager that lists the flippers. The fixture makes the manager first, and each test
 * then adds a flipper to the same scene. Flips fall on the decorative beat, stop with game time
 * and go on while the node is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SpriteView.h"
#include "platform/time/Clock.h"
#include "support/TestRuntime.h"
#include "ui/motion/DecorativeMotion.h"
#include "ui/motion/SpriteShakeManager.h"

namespace app {
namespace {

class FlipperTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        for (const char* glyph : {"emoji:🌳", "emoji:🌲", "emoji:🌴"})
            pictures.push_back(Sprite::Load(glyph));
        EmptyScene().CreateNode("manager")->AddComponent<SpriteShakeManager>();
    }
    ShakeSprite* MakeFlipper() {
        Node* n = EmptyScene().CreateNode("windmill");
        n->AddComponent<SpriteView>()->SetSprite(pictures[0]);
        auto* f = n->AddComponent<ShakeSprite>();
        f->sprites = pictures;
        return f;
    }
    // Gives the place of the picture now shown, counted from 1, or 0 if it is not one of the list.
    int Shown(const ShakeSprite* f) const {
        const Sprite& s = f->GetComponent<SpriteView>()->GetSprite();
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i] == s) return static_cast<int>(i) + 1;
        return 0;
    }
    std::vector<Sprite> pictures;
};

TEST_F(FlipperTest, ThreePicturesShowTwoThreeOneTwoOneSecondApart) {
    ShakeSprite* f = MakeFlipper();
    Step();
    // A flip comes on the beat that ends each second.
    std::vector<int> seen;
    std::vector<double> at;
    // Gives up after six seconds of frames. A change is judged against the last picture seen,
    // starting from picture 1, so the first entry is 2.
    for (int i = 0; i < 6 * 60 && seen.size() < 4; ++i) {
        Step();
        if (Shown(f) != (seen.empty() ? 1 : seen.back())) {
            seen.push_back(Shown(f));
            at.push_back(Clock::Main().RealTime());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1.0, 0.02);
    // The remainder is the signed distance to the nearest beat, so a time just before a beat
    // counts as close too.
    for (double t : at) EXPECT_LT(std::abs(std::remainder(t, DecorativeMotion::kBeat)), 0.02) << t;
}

TEST_F(FlipperTest, NothingChangesWhileTheClockIsStoppedAndAHiddenFlipperKeepsFlipping) {
    Clock::Main().SetTimeScale(0);
    ShakeSprite* f = MakeFlipper();
    StepSeconds(3);
    EXPECT_EQ(Shown(f), 1);
    Clock::Main().SetTimeScale(1);
    f->GetNode()->SetActive(false);
    // Long enough for one flip but not for two, with the node hidden throughout.
    StepSeconds(1.05);
    f->GetNode()->SetActive(true);
    EXPECT_EQ(Shown(f), 2);
}

TEST_F(FlipperTest, ADestroyedFlipperLeavesTheManager) {
    ShakeSprite* f = MakeFlipper();
    Step();
    ASSERT_EQ(SpriteShakeManager::Instance->shakeSprites.size(), 1u);
    Destroy(f->GetNode());
    Step();
    EXPECT_TRUE(SpriteShakeManager::Instance->shakeSprites.empty());
    StepSeconds(1.1);  // the tick walks an empty list
}

}  // namespace
}  // namespace app
