#include <gtest/gtest.h>

#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Clock.h"
#include "platform/time/TimerService.h"
#include "support/TestRuntime.h"

namespace bix {
namespace {

class Worker : public Component {
  public:
    int steps = 0;
    bool finished = false;
    Task CountGame(float seconds) {
        co_await WaitSeconds(seconds);
        finished = true;
    }
    Task CountReal(float seconds) {
        co_await WaitRealSeconds(seconds);
        finished = true;
    }
    Task Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Task Inner() {
        co_await WaitSeconds(0.5f);
        ++steps;
    }
    Task Outer() {
        co_await Inner();
        co_await Inner();
        finished = true;
    }
};

class TaskTest : public test::TestRuntime {
  protected:
    Worker* MakeWorker() { return EmptyScene().CreateNode("w")->AddComponent<Worker>(); }
};

TEST_F(TaskTest, GameTimeWaitStandsStillAtTimeScaleZeroAndRealTimeWaitDoesNot) {
    Worker* game = MakeWorker();
    Worker* real = MakeWorker();
    game->StartTask("CountGame", game->CountGame(1));
    real->StartTask("CountReal", real->CountReal(1));
    Clock::Main().SetTimeScale(0);
    StepSeconds(2);
    EXPECT_FALSE(game->finished);
    EXPECT_TRUE(real->finished);
    Clock::Main().SetTimeScale(1);
    StepSeconds(1.1);
    EXPECT_TRUE(game->finished);
}

TEST_F(TaskTest, TaskRunsAtOnceUpToItsFirstWaitAndThenOncePerFrame) {
    Worker* w = MakeWorker();
    w->StartTask("Forever", w->Forever());
    EXPECT_EQ(w->steps, 1);
    Step(3);
    EXPECT_EQ(w->steps, 4);
    EXPECT_TRUE(w->IsTaskRunning("Forever"));
}

TEST_F(TaskTest, TaskStopsByNameAndWithItsNodesDeactivation) {
    Worker* w = MakeWorker();
    w->StartTask("Forever", w->Forever());
    w->StopTask("Forever");
    Step(3);
    EXPECT_EQ(w->steps, 1);
    EXPECT_FALSE(w->IsTaskRunning("Forever"));

    Scene& s = EmptyScene();
    Node* parent = s.CreateNode("parent");
    Worker* child = parent->CreateChild("child")->AddComponent<Worker>();
    child->StartTask("Forever", child->Forever());
    Step();
    parent->SetActive(false);
    parent->SetActive(true);
    Step(3);
    EXPECT_EQ(child->steps, 2);
    EXPECT_FALSE(child->IsTaskRunning("Forever"));
}

TEST_F(TaskTest, TaskEndsWithItsComponent) {
    Worker* w = MakeWorker();
    w->StartTask("Forever", w->Forever());
    Destroy(w->GetNode());
    Step(3);
    EXPECT_EQ(TaskScheduler::Main().Count(), 0u);
}

TEST_F(TaskTest, AwaitedSubTasksRunToTheirEndInTurn) {
    Worker* w = MakeWorker();
    w->StartTask("Outer", w->Outer());
    StepSeconds(0.6);
    EXPECT_EQ(w->steps, 1);
    EXPECT_FALSE(w->finished);
    StepSeconds(0.6);
    EXPECT_EQ(w->steps, 2);
    EXPECT_TRUE(w->finished);
}

TEST_F(TaskTest, TimerFirstFrameWhereFiresOnceAndOneShotTimersFollowTheirClock) {
    EmptyScene();
    int fired = 0, game = 0, real = 0;
    const double due = Clock::Main().Time();
    TimerService::Main().FirstFrameWhere([due] { return Clock::Main().Time() > due; },
                                         [&] { ++fired; });
    TimerService::Main().After(0.5f, [&] { ++game; });
    TimerService::Main().After(
        0.5f, [&] { ++real; }, true);
    Step(3);
    EXPECT_EQ(fired, 1);
    Clock::Main().SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Clock::Main().SetTimeScale(1);
    StepSeconds(1);
    EXPECT_EQ(game, 1);
}

}  // namespace
}  // namespace bix
