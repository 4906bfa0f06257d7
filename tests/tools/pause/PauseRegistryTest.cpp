/*
 * Checks that pauses are counted by id and that time stays stopped while an id is still held. The
 * tests call the static functions of GameTools and read the outcome from the pause state and the
 * main clock's time scale. That state is shared, so each test resumes what it has paused.
 */
#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class PauseRegistryTest : public test::TestRuntime {};

TEST_F(PauseRegistryTest, SameIdNestsByCount) {
    GameTools::GamePause("Tip");
    GameTools::GamePause("Tip");
    GameTools::GameResume("Tip");
    // Two pauses less one resume leave "Tip" held once, so the scale stays 0 until the second
    // resume.
    EXPECT_TRUE(GameTools::IsPause());
    EXPECT_EQ(Clock::Main().TimeScale(), 0);
    GameTools::GameResume("Tip");
    EXPECT_FALSE(GameTools::IsPause());
    EXPECT_EQ(Clock::Main().TimeScale(), 1);
    EXPECT_TRUE(Log::Contains("GamePause: Tip"));
}

TEST_F(PauseRegistryTest, OverlappingIdsResumeInEitherOrder) {
    GameTools::GamePause("Tip");
    GameTools::GamePause("Capture");
    GameTools::GameResume("Tip");
    EXPECT_TRUE(GameTools::IsPause());
    EXPECT_EQ(Clock::Main().TimeScale(), 0);
    GameTools::GameResume("Capture");
    EXPECT_FALSE(GameTools::IsPause());
    EXPECT_EQ(Clock::Main().TimeScale(), 1);
}

TEST_F(PauseRegistryTest, ResumeOfUnknownIdOnlyLogsAndRestoresScale) {
    // With no id held, a return to 1 shows that GameResume sets the scale even when it finds
    // nothing to remove.
    Clock::Main().SetTimeScale(0);  // as if something outside the registry had stopped time
    GameTools::GameResume("Never");
    EXPECT_EQ(Clock::Main().TimeScale(), 1);
    EXPECT_TRUE(Log::Contains("GameResume: Never"));

    GameTools::GamePause("Capture");
    GameTools::GameResume("Tip");
    EXPECT_EQ(Clock::Main().TimeScale(), 0);  // "Capture" still held
    EXPECT_EQ(GameTools::PauseId, std::vector<std::string>{"Capture"});
    GameTools::GameResume("Capture");
}

TEST_F(PauseRegistryTest, GameTimeStandsStillWhilePaused) {
    Step();
    const double before = Clock::Main().Time();
    GameTools::GamePause("Tip");
    StepSeconds(1);
    EXPECT_DOUBLE_EQ(Clock::Main().Time(), before);
    GameTools::GameResume("Tip");
    StepSeconds(0.5);
    // Time advances in whole frames, so the sum may miss 0.5 by a little.
    EXPECT_NEAR(Clock::Main().Time() - before, 0.5, 0.02);
}

}  // namespace
}  // namespace app
