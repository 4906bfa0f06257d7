#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/data/SceneFile.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRect.h"
#include "support/TestRuntime.h"
#include "ui/motion/DecorativeMotion.h"
#include "ui/motion/ScaleAnimation.h"

namespace app {
namespace {

class MotionTest : public test::TestRuntime {
  protected:
    // A hidden node with a ScaleAnimation of the given initial scale; shown by the test.
    ScaleAnimation* MakeAnimated(float scale) {
        Node* n = EmptyScene().CreateNode("pulse");
        n->SetLocalScale({scale, scale, scale});
        n->SetLocalPosition({3, 4, 0});
        n->SetActive(false);
        return n->AddComponent<ScaleAnimation>();
    }
    static float X(const ScaleAnimation* a) { return a->GetNode()->LocalScale().x; }
};

TEST_F(MotionTest, PulseAtTheDefaultsAlternatesEveryHalfSecondOnTheBeatAndHidingRestoresThePose) {
    ScaleAnimation* a = MakeAnimated(1);
    a->maxRotate = {0, 0, 10};
    a->GetNode()->SetActive(true);
    EXPECT_FLOAT_EQ(X(a), 1.2f);
    EXPECT_FLOAT_EQ(a->GetNode()->LocalRotation(), 10);
    Step();  // startDelay 0 is over at the next frame
    EXPECT_FLOAT_EQ(X(a), 0.8f);
    // Each pose holds half a second and gives way on the beat that ends it.
    double last = Clock::Main().RealTime();
    for (const float pose : {1.2f, 0.8f, 1.2f, 0.8f}) {
        for (int i = 0; i < 60 && X(a) != pose; ++i) Step();
        const double at = Clock::Main().RealTime();
        EXPECT_FLOAT_EQ(X(a), pose);
        EXPECT_GE(at - last, 0.5 - DecorativeMotion::kSlack);
        EXPECT_LT(at - last, 0.5 + DecorativeMotion::kBeat + 0.02);
        EXPECT_LT(std::abs(std::remainder(at, DecorativeMotion::kBeat)), 0.02) << at;
        last = at;
    }
    a->GetNode()->SetLocalPosition({9, 9, 0});
    a->GetNode()->SetActive(false);
    EXPECT_FLOAT_EQ(X(a), 1);
    EXPECT_FLOAT_EQ(a->GetNode()->LocalRotation(), 0);
    EXPECT_EQ(a->GetNode()->LocalPosition(), Vec3(3, 4, 0));
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(a), 1);
}

TEST_F(MotionTest, GrowthAtSixtyFramesStopsOnceItFirstPassesTheLargeScale) {
    ScaleAnimation* a = MakeAnimated(1);
    a->isContinuedChange = true;
    a->GetNode()->SetActive(true);
    EXPECT_FLOAT_EQ(X(a), 1.2f);
    Step();
    EXPECT_FLOAT_EQ(X(a), 0.8f);
    Step();
    EXPECT_NEAR(X(a), 0.8f + 0.8f / 60, 1e-4);
    float last = X(a);
    int grew = 1;
    for (int i = 0; i < 100; ++i) {
        Step();
        if (X(a) > last) ++grew;
        last = X(a);
    }
    EXPECT_GT(last, 1.2f);
    EXPECT_LT(last, 1.2f + 0.8f / 60 + 1e-4);
    EXPECT_EQ(grew, 31);  // 0.4 / (0.8 / 60) = 30 steps to reach 1.2, one more to pass it
}

TEST_F(MotionTest, GrowthFromAnInitialScaleOfTwoStaysAtTheSmallPose) {
    ScaleAnimation* a = MakeAnimated(2);
    a->isContinuedChange = true;
    a->GetNode()->SetActive(true);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X(a), 1.6f);
}

TEST_F(MotionTest, PulsesRestAfterAMinuteWithoutInputAndTheNextKeyWakesThem) {
    ScaleAnimation* a = MakeAnimated(1);
    a->GetNode()->SetActive(true);
    StepSeconds(DecorativeMotion::kRestAfter + 1);
    ASSERT_TRUE(DecorativeMotion::Resting());
    const unsigned long long still = Node::VisualVersion();
    const float pose = X(a);
    StepSeconds(3);
    EXPECT_EQ(X(a), pose);
    EXPECT_EQ(Node::VisualVersion(), still) << "a resting screen changes nothing it would draw";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    Step(2);
    EXPECT_FALSE(DecorativeMotion::Resting());
    EXPECT_NE(X(a), pose) << "the pulse goes on at once";
}

// Decorations that each wait a time of their own step together on the next beat, and while they
// wait the loop is told that beat alone, so that it wakes once for all of them.
class Decoration : public Component {
  public:
    double steppedAt = -1;
    Task Step(float seconds) {
        co_await DecorativeMotion::Wait(seconds);
        steppedAt = Clock::Main().RealTime();
    }
};

TEST_F(MotionTest, DecorationsWaitingTimesOfTheirOwnStepTogetherOnTheNextBeat) {
    Scene& scene = EmptyScene();
    Step();  // real time 1/60
    std::vector<Decoration*> all;
    for (float seconds : {0.3f, 0.4f, 0.45f}) {
        all.push_back(scene.CreateNode("d")->AddComponent<Decoration>());
        all.back()->StartTask("Step", all.back()->Step(seconds));
    }
    Deadlines waits;
    TaskScheduler::Main().AddWaits(waits);
    EXPECT_NEAR(waits.realTime, 2 * DecorativeMotion::kBeat, 1e-6);
    EXPECT_EQ(waits.gameTime, Deadlines::kNever);
    EXPECT_FALSE(waits.conditions);
    StepSeconds(0.6);
    for (const Decoration* d : all) {
        EXPECT_GE(d->steppedAt, 2 * DecorativeMotion::kBeat - 1e-6);
        EXPECT_LT(d->steppedAt, 2 * DecorativeMotion::kBeat + 0.02);
    }
    // Game time stopped holds a decoration until it runs again, and the step waits for a beat.
    Decoration* held = scene.CreateNode("d")->AddComponent<Decoration>();
    Clock::Main().SetTimeScale(0);
    held->StartTask("Step", held->Step(0.1f));
    StepSeconds(1);
    EXPECT_LT(held->steppedAt, 0);
    Clock::Main().SetTimeScale(1);
    StepSeconds(0.4);
    EXPECT_GT(held->steppedAt, 0);
    EXPECT_NEAR(std::fmod(held->steppedAt, DecorativeMotion::kBeat), 0, 0.02);
}

TEST_F(MotionTest, MotionStandsStillWhileTheClockIsStopped) {
    ScaleAnimation* a = MakeAnimated(1);
    a->GetNode()->SetActive(true);
    Step();
    Clock::Main().SetTimeScale(0);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(X(a), 0.8f);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

class InterfaceMotionTest : public test::TestRuntime {};

TEST_F(InterfaceMotionTest, PulsingInterfaceNodeStaysWhereItsLayoutPutsIt) {
    // Built from a file, the pose is recorded before the first layout pass has placed the node.
    Json doc = {
        {"nodes",
         {{{"name", "Canvas"},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "hint"},
              {"rect",
               {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"anchoredPosition", {200, -100}}}},
              {"components", {{{"type", "ScaleAnimation"}}}}}}}}}}};
    Scene* scene = Scene::SetActive(BuildScene(doc, "ui", "inline.json"));
    Node* hint = scene->Find("Canvas/hint");
    auto* rect = hint->GetComponent<LayoutRect>();
    Step(3);
    const Vec3 placed = hint->LocalPosition();
    hint->SetActive(false);
    hint->SetActive(true);
    Step(3);
    EXPECT_EQ(rect->anchoredPosition, Vec2(200, -100));
    EXPECT_EQ(hint->LocalPosition(), placed);
}

}  // namespace
}  // namespace app
