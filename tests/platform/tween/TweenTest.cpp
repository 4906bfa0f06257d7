/*
 * Runs tweens frame by frame on the shared Clock and checks the values they pass to their setters
 * and when TweenManager lets them go. A tween follows game time unless set to real time, and
 * leaves the manager once it finishes, is killed or loses its owner; SetAutoKill(false) keeps a
 * finished one. Values and counts are read after steps, so the order of stepping, time scale
 * changes and kills decides the expected numbers. Punch legs and easing curves are checked
 * directly, without stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class TweenTest : public test::TestRuntime {};

TEST_F(TweenTest, PunchWithVibratoOneOverAThirdOfASecondGoesOutInAThirdAndBackInTwoThirds) {
    // Vibrato 1 still gives two legs, out and back. Their durations stand as 1 to 2, so 0.35 s
    // splits into about 0.117 s and 0.233 s.
    const PunchLegs legs = MakePunchLegs({0.2f, 0.2f, 0.2f}, 0.35f, 1, 1);
    ASSERT_EQ(legs.durations.size(), 2u);
    EXPECT_NEAR(legs.durations[0], 0.35f / 3, 1e-5);
    EXPECT_NEAR(legs.durations[1], 0.35f * 2 / 3, 1e-5);
    EXPECT_EQ(legs.targets[0], Vec3(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(legs.targets[1], Vec3());
}

TEST_F(TweenTest, PunchLegsAlternateAndDecayWithElasticityScalingTheBackSwings) {
    // Over four legs the strength falls by a quarter a leg: 1, 0.75, 0.5, and the last goes to
    // rest. Elasticity 0.5 halves the swing to the far side, giving -0.375 for the second leg.
    const PunchLegs legs = MakePunchLegs({1, 0, 0}, 1, 4, 0.5f);
    ASSERT_EQ(legs.targets.size(), 4u);
    EXPECT_NEAR(legs.targets[0].x, 1, 1e-5);
    EXPECT_NEAR(legs.targets[1].x, -0.75f * 0.5f, 1e-5);
    EXPECT_NEAR(legs.targets[2].x, 0.5f, 1e-5);
    EXPECT_EQ(legs.targets[3], Vec3());
    // The legs share out the whole duration, with the last one longer than the first.
    float sum = 0;
    for (float d : legs.durations) sum += d;
    EXPECT_NEAR(sum, 1, 1e-5);
    EXPECT_LT(legs.durations[0], legs.durations[3]);
}

TEST_F(TweenTest, ScalePunchWithoutElasticityNeverDropsBelowRestAndEndsAtRest) {
    Node* n = EmptyScene().CreateNode("n");
    PunchScale(n, {0.3f, 0.3f, 0.3f}, 1, 6, 0);
    // Both start outside the range the scale can reach, so the first frame replaces them.
    float lowest = 10, highest = 0;
    // Seventy frames outlast the one-second punch, so the checks below also see it finished and
    // released.
    for (int i = 0; i < 70; ++i) {
        Step();
        lowest = std::min(lowest, n->LocalScale().x);
        highest = std::max(highest, n->LocalScale().x);
    }
    EXPECT_GE(lowest, 1 - 1e-5);
    EXPECT_NEAR(highest, 1.3f, 0.02f);
    EXPECT_FLOAT_EQ(n->LocalScale().x, 1);
    EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, FadeOnGameTimeWaitsWhilePausedButRealTimeDoesNot) {
    Node* n = EmptyScene().CreateNode("n");
    float game = 1, real = 1;
    TweenFloatTo(
        n, [&] { return game; }, 0, 1, [&](float v) { game = v; })
        .get()
        ->SetEase(Ease::Linear);
    TweenFloatTo(
        n, [&] { return real; }, 0, 1, [&](float v) { real = v; })
        ->SetRealTime(true)
        .SetEase(Ease::Linear);
    // Stops game time alone: after half a second the real-time tween is halfway and the other
    // still holds its start value.
    Clock::Main().SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(game, 1);
    EXPECT_NEAR(real, 0.5f, 0.02f);
    Clock::Main().SetTimeScale(1);
    // The game-time tween has its full second still to run; the extra tenth carries it past the
    // end.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0);
}

TEST_F(TweenTest, LoopsRestartKillAndKeepAfterCompletion) {
    Node* n = EmptyScene().CreateNode("n");
    float v = 0;
    int completed = 0;
    TweenRef t = TweenFloat(n, 0, 1, 0.5f, [&](float x) { v = x; });
    // Two yoyo loops of 0.5 s go 0 to 1 and back to 0, so the tween completes once, after a full
    // second, and not at the turn.
    t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetAutoKill(false).OnComplete([&] {
        ++completed;
    });
    StepSeconds(0.5);
    EXPECT_NEAR(v, 1, 0.02f);
    StepSeconds(0.55);
    EXPECT_NEAR(v, 0, 1e-5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->IsActive());  // kept
    // Works on the finished tween because it was kept; 0.25 s into the first loop gives 0.5 again.
    t->Restart();
    StepSeconds(0.25);
    EXPECT_NEAR(v, 0.5f, 0.02f);
    // Killing leaves the value where it stands, neither finishing nor rewinding it, and overrides
    // SetAutoKill(false).
    t->Kill();
    StepSeconds(0.25);
    EXPECT_NEAR(v, 0.5f, 0.02f);
    EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, TweenDiesWithItsOwner) {
    Node* n = EmptyScene().CreateNode("n");
    float v = 0;
    TweenFloat(n, 0, 1, 1, [&](float x) { v = x; });
    // Deactivating the owner is enough to end its tweens; it need not be destroyed.
    n->SetActive(false);
    StepSeconds(0.5);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(TweenManager::Main().Count(), 0u);
}

TEST_F(TweenTest, EndingOwnersAmongManyKillOnlyTheirOwnTweens) {
    std::vector<Node*> nodes;
    std::vector<float> values(60, 0);
    for (int i = 0; i < 60; ++i) {
        nodes.push_back(EmptyScene().CreateNode("n" + std::to_string(i)));
        TweenFloat(nodes[i], 0, 1, 1, [&values, i](float x) { values[i] = x; });
        TweenFloat(nodes[i], 0, 1, 0.05f, [](float) {});  // done and freed before the owner ends
    }
    float free = 0;
    TweenFloat(nullptr, 0, 1, 1, [&](float x) { free = x; });
    StepSeconds(0.1);
    // Ends nodes 0, 3, ... 57, which is 20 of 60. Their short tweens are already gone, so 40 long
    // ones and the ownerless one remain, 41 together.
    for (size_t i = 0; i < nodes.size(); i += 3) Destroy(nodes[i]);
    Step(2);  // destroyed at the end of one frame, the killed tweens let go in the next
    EXPECT_EQ(TweenManager::Main().Count(), 1 + nodes.size() * 2 / 3);
    StepSeconds(0.4);
    // The ended owners' values froze soon after 0.1 s, while the others ran on past half of their
    // second.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i % 3 == 0)
            EXPECT_LT(values[i], 0.3f) << i;
        else
            EXPECT_GT(values[i], 0.6f) << i;
    }
    EXPECT_GT(free, 0.4f) << "a tween without an owner ends with nobody";
    // Node 1 is among the survivors, so the count drops by its one tween, from 41 to 40.
    TweenManager::Main().KillOwner(nodes[1]);
    Step();
    EXPECT_EQ(TweenManager::Main().Count(), nodes.size() * 2 / 3);
}

TEST_F(TweenTest, ATweenThatCannotAdvanceAsksForNoDrawing) {
    float v = 0;
    TweenFloat(nullptr, 0, 1, 1, [&](float x) { v = x; });
    // Real time keeps running when the scale is 0, but 30 frames stay well within the five-second
    // delay.
    TweenFloat(nullptr, 0, 1, 1, [](float) {})->SetDelay(5).SetRealTime(true);
    Step();
    Clock::Main().SetTimeScale(0);
    Step();
    // Read after one frame at time scale 0, so the drawing caused by the first step is not
    // counted.
    const unsigned long long still = Node::VisualVersion();
    const float held = v;
    Step(30);
    EXPECT_EQ(v, held);
    EXPECT_EQ(Node::VisualVersion(), still) << "stopped time and a waiting delay change nothing";
    Clock::Main().SetTimeScale(1);
    Step();
    EXPECT_GT(v, held);
    EXPECT_NE(Node::VisualVersion(), still);
}

TEST_F(TweenTest, EasingsStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::OutBack, Ease::InOutSine}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
    }
    // OutQuad at the midpoint: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-5);
}

}  // namespace
}  // namespace app
