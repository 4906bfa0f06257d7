/*
 * Runs coroutine tasks, timers and tweens against the runtime's clock and checks when they resume,
 * what ends them and what they report as their next due time. A Worker component supplies the
 * coroutines, and its steps and finished fields show how far they got. StartTask hands a coroutine
 * to the scheduler, which then resumes it as frames pass, so a test moves time only through Step
 * and StepSeconds. Ending a task must also free its coroutine frame, which is seen through locals
 * that count their own destruction.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/OwnerEnded.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Clock.h"
#include "platform/time/TimerService.h"
#include "platform/tween/TweenManager.h"
#include "support/TestRuntime.h"

namespace app {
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
            // Counted before the wait, so starting the task already gives 1 and each later frame
            // adds one.
            ++steps;
            co_await NextFrame();
        }
    }
    Task Waits(std::function<bool()> condition) { co_await WaitUntil(std::move(condition)); }
    Task Inner() {
        co_await WaitSeconds(0.5f);
        ++steps;
    }
    Task Outer() {
        co_await Inner();
        co_await Inner();
        finished = true;
    }

    // Counts the locals of waiting frames that have been freed.
    struct Local {
        int* freed;
        ~Local() { ++*freed; }
    };
    Task WaitInner(int* freed) {
        Local local{freed};
        co_await WaitSeconds(100);
    }
    // Holds one Local here and another in the awaited task, so freed reaches 2 only when both
    // coroutine frames are destroyed.
    Task WaitOuter(int* freed) {
        Local local{freed};
        co_await WaitInner(freed);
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
    // Set after both tasks have begun to wait, so it is a wait in progress that must stand still.
    Clock::Main().SetTimeScale(0);
    StepSeconds(2);
    EXPECT_FALSE(game->finished);
    EXPECT_TRUE(real->finished);
    Clock::Main().SetTimeScale(1);
    // A little over the one second, so that the wait is surely past at the last frame.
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
    // One step at the start and one from the single frame before the deactivation. Activating the
    // parent again doesn't revive the task, so three more frames add nothing.
    EXPECT_EQ(child->steps, 2);
    EXPECT_FALSE(child->IsTaskRunning("Forever"));
}

TEST_F(TaskTest, EndingOwnersAmongManyStopOnlyTheirOwnTasksAndLaterOnesStillStop) {
    std::vector<Worker*> workers;
    for (int i = 0; i < 40; ++i) {
        workers.push_back(MakeWorker());
        workers.back()->StartTask("Forever", workers.back()->Forever());
        workers.back()->StartTask("Short", workers.back()->CountGame(0.05f));
    }
    StepSeconds(0.1);  // the short tasks have ended and been freed
    // Ends the owners at even places, 20 of the 40, spread among those that stay, so a mix-up
    // between neighbours would show in the check for each worker.
    for (size_t i = 0; i < workers.size(); i += 2) workers[i]->GetNode()->SetActive(false);
    Step(2);
    EXPECT_EQ(TaskScheduler::Main().Count(), workers.size() / 2);
    for (size_t i = 0; i < workers.size(); ++i)
        EXPECT_EQ(workers[i]->IsTaskRunning("Forever"), i % 2 == 1) << i;
    // A task started after an owner's earlier ones were freed ends with it too.
    Worker* again = workers[1];
    again->StartTask("Again", again->Forever());
    Destroy(again->GetNode());
    Step(2);
    // Worker 1 had two tasks running, Forever and Again. The count goes from 20 to 21 with Again
    // and down to 19 when both end.
    EXPECT_EQ(TaskScheduler::Main().Count(), workers.size() / 2 - 1);
}

TEST_F(TaskTest, TaskEndsWithItsComponent) {
    Worker* w = MakeWorker();
    w->StartTask("Forever", w->Forever());
    Destroy(w->GetNode());
    Step(3);
    // Only the scheduler is asked, since the worker went with its node and can't be read any more.
    EXPECT_EQ(TaskScheduler::Main().Count(), 0u);
}

TEST_F(TaskTest, EveryWayATaskEndsMidWaitFreesItsFrameAndTheSubTaskItAwaits) {
    struct Case {
        const char* name;
        std::function<void(Worker*, TaskHandle&)> end;
    };
    const Case cases[] = {
        {"owner destroyed", [](Worker* w, TaskHandle&) { Destroy(w->GetNode()); }},
        {"owner destroyed alone", [](Worker* w, TaskHandle&) { Destroy(w); }},
        {"node deactivated", [](Worker* w, TaskHandle&) { w->GetNode()->SetActive(false); }},
        {"stopped by name", [](Worker* w, TaskHandle&) { w->StopTask("Wait"); }},
        {"stopped by its handle", [](Worker*, TaskHandle& h) { h.Stop(); }},
    };
    for (const Case& c : cases) {
        int freed = 0;
        Worker* w = MakeWorker();
        // The wait of 100 seconds can't run out within these few frames, so only the case's own
        // action can end the task.
        TaskHandle handle = w->StartTask("Wait", w->WaitOuter(&freed));
        Step(2);
        ASSERT_TRUE(handle.Running()) << c.name;
        c.end(w, handle);
        Step();
        EXPECT_EQ(freed, 2) << c.name;
        EXPECT_FALSE(handle.Running()) << c.name;
    }
    EXPECT_EQ(TaskScheduler::Main().Count(), 0u);
}

TEST_F(TaskTest, TheSchedulerOwnsTheFramesOfItsTasks) {
    int freed = 0;
    Worker* w = MakeWorker();
    TaskHandle handle;
    {
        // A scheduler of its own rather than the main one, so that the closing brace destroys it
        // while the worker still lives. Both frames must then be freed by the scheduler, not by
        // the end of their owner.
        TaskScheduler scheduler;
        handle = scheduler.Start(w, "Wait", w->WaitOuter(&freed));
        scheduler.Step();
        EXPECT_TRUE(handle.Running());
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(handle.Running());
    handle.Stop();  // a handle outliving its scheduler is harmless
}

TEST_F(TaskTest, HandleOfAnEndedTaskReadsNotRunning) {
    Worker* w = MakeWorker();
    TaskHandle handle = w->StartTask("CountGame", w->CountGame(0.1f));
    EXPECT_TRUE(handle.Running());
    StepSeconds(0.2);
    EXPECT_TRUE(w->finished);
    EXPECT_FALSE(handle.Running());
    // A handle that was never given a task reads the same as one whose task has ended.
    EXPECT_FALSE(TaskHandle().Running());
}

TEST_F(TaskTest, OwnerEndedIsHeardForNodesAndComponentsThatEnd) {
    Scene& s = EmptyScene();
    Node* parent = s.CreateNode("parent");
    Node* child = parent->CreateChild("child");
    Worker* w = child->AddComponent<Worker>();
    std::vector<const Object*> heard;
    {
        // The subscription lasts as long as this object: after the block ends, destroying the
        // parent must add nothing to heard.
        auto subscription = OwnerEnded::Subscribe([&](const Object* o) { heard.push_back(o); });
        parent->SetActive(false);
        // The order matters: the node that was switched off comes first, then its child, then the
        // child's component.
        EXPECT_EQ(heard, (std::vector<const Object*>{parent, child, w}));
        parent->SetActive(true);
        heard.clear();
        Destroy(w);
        Step();
        // Only the component ended, so its node and the parent are not reported.
        EXPECT_EQ(heard, (std::vector<const Object*>{w}));
    }
    heard.clear();
    Destroy(parent);
    Step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(TaskTest, AwaitedSubTasksRunToTheirEndInTurn) {
    Worker* w = MakeWorker();
    w->StartTask("Outer", w->Outer());
    // Covers the first half-second wait but not the second, which begins only when the first Inner
    // is done. The next 0.6 seconds carry the total past one second and finish both.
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
    // The condition is false at this moment and turns true once a frame moves the clock on. It
    // then stays true, so a count of 1 after three frames shows that the timer fires only once.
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

// The loop sleeps until the first wait that is due: each kind of wait must tell when that is,
// the innermost sub-task's wait for a chain, and a condition that it cannot.
TEST_F(TaskTest, WaitsTellWhenTheyAreDueAndConditionsThatOnlyAFrameCanTell) {
    Step();
    const Clock& clock = Clock::Main();
    // Gathers the waits of all three services into a fresh Deadlines each time. Game and real time
    // are kept apart, and in each the earliest wait wins.
    const auto waits = [] {
        Deadlines d;
        TaskScheduler::Main().AddWaits(d);
        TimerService::Main().AddWaits(d);
        TweenManager::Main().AddWaits(d, Clock::Main());
        return d;
    };
    Worker* w = MakeWorker();
    w->StartTask("CountGame", w->CountGame(3));
    w->StartTask("CountReal", w->CountReal(2));
    Deadlines d = waits();
    EXPECT_DOUBLE_EQ(d.gameTime, clock.Time() + 3);
    EXPECT_DOUBLE_EQ(d.realTime, clock.RealTime() + 2);
    EXPECT_FALSE(d.conditions);
    w->StartTask("Outer", w->Outer());  // awaits Inner, which waits half a second
    TimerService::Main().After(
        1, [] {}, true);
    // Inner's half second comes before the 3 seconds of CountGame, and on the real clock the new
    // timer's 1 second comes before the 2 of CountReal.
    EXPECT_DOUBLE_EQ(waits().gameTime, clock.Time() + 0.5);
    EXPECT_DOUBLE_EQ(waits().realTime, clock.RealTime() + 1);
    // A tween in its delay is due when the delay ends, a paused one never.
    TweenFloat(w, 0, 1, 1, [](float) {})->SetDelay(0.25f);
    TweenFloat(w, 0, 1, 1, [](float) {})->Pause();
    // The delay of 0.25 comes before Inner's 0.5, which is still pending because no frame has
    // passed.
    EXPECT_DOUBLE_EQ(waits().gameTime, clock.Time() + 0.25);
    w->StartTask("Forever", w->Forever());
    // A task waiting for the next frame is due now on the real clock, and does not count as a
    // condition.
    EXPECT_DOUBLE_EQ(waits().realTime, clock.RealTime()) << "the next frame";
    EXPECT_FALSE(waits().conditions);
    TimerService::Main().FirstFrameWhere([] { return false; }, [] {});
    EXPECT_TRUE(waits().conditions);
    // Removes the timer's condition, so that the flag checked last can only come from the task in
    // WaitUntil.
    TimerService::Main().Clear();
    w->StartTask("Waits", w->Waits([] { return false; }));
    EXPECT_TRUE(waits().conditions);
}

}  // namespace
}  // namespace app
