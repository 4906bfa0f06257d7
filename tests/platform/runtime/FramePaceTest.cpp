/*
 * Checks how long the frame loop may sleep after a frame and how the clock books that sleep. A
 * frame's start, end, activity flag and waits go into FramePace::After, which answers with a
 * length in seconds, whether it is a rest, and whether an event ends it early. Deadlines turns
 * game-time and real-time waits into real seconds with the Clock's help, and Clock::Rested tells
 * the clock how much of the next Advance was a planned sleep. Each test feeds made-up times, so
 * nothing here really sleeps.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FramePace.h"
#include "platform/time/Clock.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;

// The frame runs from 100 to 100.002, so the 2 ms it took are taken off the wait: a deadline 0.1 s
// ahead gives 0.098 s, and the slowed pace gives 0.05 - 0.002 = 0.048 s.
TEST(FramePaceTest, AQuietFrameRestsUntilTheFirstKnownDeadlineAndAnyOtherKeepsThePace) {
    Clock clock;
    clock.Advance(10);  // real and game time 10 (a long first frame is cut to kMaxDelta in game)
    const double game = clock.Time();
    struct Case {
        const char* what;
        bool active;
        WaitDue due;
        double seconds;
        bool rest, wakeOnEvent;
    };
    // Frames after a quiet one that does not rest come at a third of the rate (nothing has
    // changed for a while: no frame before these).
    const double still = 3 * kFrame - 0.002;
    const Case cases[] = {
        {"a real deadline", false, {WaitDue::On::RealTime, 10.1}, 0.1 - 0.002, true, true},
        {"a game deadline", false, {WaitDue::On::GameTime, game + 0.2}, 0.2 - 0.002, true, true},
        {"a far deadline waits at most kLongestRest",
         false,
         {WaitDue::On::RealTime, 15},
         FramePace::kLongestRest,
         true,
         true},
        {"nothing waiting",
         false,
         {WaitDue::On::RealTime, Deadlines::kNever},
         FramePace::kLongestRest,
         true,
         true},
        {"a deadline within the frame keeps the pace",
         false,
         {WaitDue::On::RealTime, 10.01},
         still,
         false,
         true},
        {"a deadline already passed", false, {WaitDue::On::RealTime, 9}, still, false, true},
        {"a condition only a frame can test", false, {}, still, false, true},
        {"a frame that changed something",
         true,
         {WaitDue::On::RealTime, 15},
         kFrame - 0.002,
         false,
         false},
    };
    for (const Case& c : cases) {
        // A new pace for each case, so that an active frame in one row cannot affect the next.
        FramePace pace;
        FramePace::Frame frame{100, 100.002, c.active, {}};
        frame.waits.Add(c.due);
        const FramePace::Wait wait = pace.After(frame, clock, 60);
        EXPECT_NEAR(wait.seconds, c.seconds, 1e-9) << c.what;
        EXPECT_EQ(wait.rest, c.rest) << c.what;
        EXPECT_EQ(wait.wakeOnEvent, c.wakeOnEvent) << c.what;
    }
}

// Game time runs at the scale: 0.2 game seconds pass in 0.1 real seconds at scale 2, and do not
// pass at all at 0. A real deadline added beside the stopped one still counts.
TEST(FramePaceTest, AGameDeadlineFollowsTheTimeScaleAndStandsStillAtZero) {
    Clock clock;
    clock.Advance(0.05);
    Deadlines waits;
    waits.Add({WaitDue::On::GameTime, clock.Time() + 0.2});
    clock.SetTimeScale(2);
    EXPECT_NEAR(waits.RealSecondsLeft(clock), 0.1, 1e-9);
    clock.SetTimeScale(0);
    EXPECT_EQ(waits.RealSecondsLeft(clock), Deadlines::kNever);
    waits.Add({WaitDue::On::RealTime, clock.RealTime() + 0.3});
    EXPECT_NEAR(waits.RealSecondsLeft(clock), 0.3, 1e-9);
}

TEST(FramePaceTest, WithConditionsWaitingFramesSlowToAThirdOnceNothingHasHappenedForAWhile) {
    Clock clock;
    FramePace pace;
    double t = 0;
    // Start and end are equal, so no work is taken off and the waits are whole frame lengths. Each
    // call moves t on by one frame, whatever wait came back.
    auto frame = [&](bool active) {
        FramePace::Frame f{t, t, active, {}};
        f.waits.conditions = true;
        t += kFrame;
        return pace.After(f, clock, 60);
    };
    EXPECT_NEAR(frame(true).seconds, kFrame, 1e-9);
    while (t <= FramePace::kStillAfter) EXPECT_NEAR(frame(false).seconds, kFrame, 1e-9);
    // Here t is past kStillAfter, counted from the active frame at 0; a quiet frame exactly at the
    // limit would still have had the full pace.
    const FramePace::Wait still = frame(false);
    EXPECT_NEAR(still.seconds, 3 * kFrame, 1e-9);
    EXPECT_TRUE(still.wakeOnEvent);
    EXPECT_FALSE(still.rest);
    EXPECT_NEAR(frame(true).seconds, kFrame, 1e-9) << "an event or a change brings the pace back";
}

TEST(FramePaceTest, RestedTimeCountsInFullAsGameTimeWhereAStallIsCut) {
    Clock clock;
    clock.Advance(0.5);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), Clock::kMaxDelta) << "a stall";
    clock.Rested(0.25);
    clock.Advance(0.26);
    EXPECT_NEAR(clock.DeltaTime(), 0.26, 1e-6);
    clock.Advance(0.26);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), Clock::kMaxDelta) << "a rest counts for one frame";
    clock.SetTimeScale(0.5);
    clock.Rested(1);
    clock.Advance(1.01);
    EXPECT_NEAR(clock.DeltaTime(), 0.505, 1e-6);
    // Real time is not cut by stalls or scaled: 0.5 + 0.26 + 0.26 + 1.01 = 2.03.
    EXPECT_NEAR(clock.RealTime(), 2.03, 1e-9);
}

}  // namespace
}  // namespace app
