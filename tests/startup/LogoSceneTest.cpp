#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/Paths.h"
#include "platform/data/SceneLoading.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "startup/LogoScene.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

// While set, every background scene load waits on its worker: a slow load.
std::atomic<bool> holdLoads{false};

class LogoSceneTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        static const bool registered = [] {
            SceneLoading::AddPreloader([](const Json&, const std::function<void(float)>&) {
                while (holdLoads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            return true;
        }();
        (void)registered;
        // A small scene to load, in an assets folder of the test's own.
        const auto assets = DataDir().parent_path() / "assets";
        std::filesystem::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / "Next.scene.json")
            << R"({"format": 1, "name": "Next", "nodes": [{"name": "Arrived"}]})";
        Paths::SetAssets(assets);
    }
    void TearDown() override {
        holdLoads = false;
        TestRuntime::TearDown();
    }

    LogoScene* MakeSplash(std::vector<bool> flags = {}) {
        Node* root = EmptyScene().CreateNode("Splash");
        fade_ = root->AddComponent<GroupFade>();
        LogoScene* logo = root->AddComponent<LogoScene>();
        logo->canvasGroup = Handle<GroupFade>(fade_);
        logo->nextSceneName = "Next";
        logo->waitFlags = std::move(flags);
        return logo;
    }

    // Steps frames until the fade has begun; returns the game time of that frame.
    double StepUntilFadeStarts(double limit) {
        while (Clock::Main().Time() < limit) {
            Step();
            if (fade_->Alpha() < 1.0f) return Clock::Main().Time();
        }
        return -1;
    }

    // The worker runs in real time: let it reach the hold-back point before game time moves on.
    static void AwaitLoaded(const LogoScene* logo) {
        ASSERT_TRUE(logo->Load());
        for (int i = 0; i < 5000 && logo->Load()->Progress() < 0.9f; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(logo->Load()->Progress(), 0.9f);
    }

    GroupFade* fade_ = nullptr;
};

TEST_F(LogoSceneTest, FastLoadFadesAtTwoSecondsThenActivatesAboutASecondLater) {
    LogoScene* logo = MakeSplash();
    Step(2);
    AwaitLoaded(logo);
    const double fadeAt = StepUntilFadeStarts(5);
    EXPECT_GE(fadeAt, 2.0);
    EXPECT_LT(fadeAt, 2.0 + 1.5 / 60);
    ASSERT_EQ(Scene::Active()->Name(), "Test");
    while (Scene::Active()->Name() != "Next" && Clock::Main().Time() < 5) Step();
    EXPECT_NEAR(Clock::Main().Time() - fadeAt, 1.0, 2.0 / 60);
    EXPECT_TRUE(Scene::Active()->Find("Arrived"));
    // The splash's task ended with the splash: frames later nothing reports a failed start.
    Step(3);
    EXPECT_FALSE(Runtime::Get().QuitRequested());
}

// Every change of the fade redraws the whole window: it changes at a modest rate, not each
// frame, and still only ever grows fainter.
TEST_F(LogoSceneTest, TheFadeStepsAFewTimesASecondAndOnlyDownward) {
    LogoScene* logo = MakeSplash();
    Step(2);
    AwaitLoaded(logo);
    ASSERT_GT(StepUntilFadeStarts(5), 0);
    std::vector<float> shown{fade_->Alpha()};
    while (Scene::Active()->Name() != "Next" && Clock::Main().Time() < 5) {
        Step();
        if (Scene::Active()->Name() != "Next" && fade_->Alpha() != shown.back())
            shown.push_back(fade_->Alpha());
    }
    EXPECT_GE(shown.size(), 10u) << "still a fade, not a cut";
    EXPECT_LE(shown.size(), 20u) << "not a change every frame";
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
}

TEST_F(LogoSceneTest, SlowLoadHoldsTheSplashUntilItIsLoaded) {
    holdLoads = true;
    LogoScene* logo = MakeSplash();
    StepSeconds(4);
    EXPECT_EQ(fade_->Alpha(), 1.0f);
    EXPECT_LT(logo->Load()->Progress(), 0.9f);
    holdLoads = false;
    AwaitLoaded(logo);
    const double releasedAt = Clock::Main().Time();
    const double fadeAt = StepUntilFadeStarts(8);
    EXPECT_GT(fadeAt, releasedAt);
    EXPECT_LT(fadeAt, releasedAt + 1.5 / 60);
}

TEST_F(LogoSceneTest, WaitsForEveryFlag) {
    LogoScene* logo = MakeSplash({false, false});
    Step(2);
    AwaitLoaded(logo);
    StepSeconds(1);
    logo->SetWaitFlagTrue(0);
    EXPECT_FALSE(logo->CheckWaitFlags());
    EXPECT_EQ(StepUntilFadeStarts(5), -1);
    logo->SetWaitFlagTrue(1);
    EXPECT_TRUE(logo->CheckWaitFlags());
    const double fadeAt = StepUntilFadeStarts(6);
    EXPECT_NEAR(fadeAt, 5.0, 2.0 / 60);
}

TEST_F(LogoSceneTest, FlagIndexOutsideTheListIsLoggedAndChangesNothing) {
    LogoScene* logo = MakeSplash({false, true});
    for (int index : {-1, 2}) {
        Log::ClearLines();
        logo->SetWaitFlagTrue(index);
        EXPECT_EQ(Log::ErrorLines(), std::vector<std::string>{"waitflag index error"}) << index;
    }
    EXPECT_EQ(logo->waitFlags, (std::vector<bool>{false, true}));
    LogoScene* none = MakeSplash();
    EXPECT_TRUE(none->CheckWaitFlags());
}

// Without its main scene the game cannot go on; the splash must not stay up for good.
void ExpectFailedStart(LogoScene* logo, const std::string& next) {
    logo->nextSceneName = next;
    Log::ClearLines();
    while (!Runtime::Get().QuitRequested() && Clock::Main().Time() < 8)
        Runtime::Get().Frame(1.0 / 60), SDL_Delay(1);
    EXPECT_TRUE(Runtime::Get().QuitRequested());
    EXPECT_EQ(Runtime::Get().ExitStatus(), 1);
    EXPECT_TRUE(Log::Contains("BixPainter cannot start: The scene " + next + " cannot be loaded"));
}

TEST_F(LogoSceneTest, MissingMainSceneShowsTheErrorAndEndsWithStatusOne) {
    ExpectFailedStart(MakeSplash(), "Missing");
}

TEST_F(LogoSceneTest, MainSceneThatCannotBeBuiltShowsTheErrorAndEndsWithStatusOne) {
    std::ofstream(DataDir().parent_path() / "assets" / "scenes" / "Bad.scene.json")
        << R"({"format": 1, "nodes": [{"name": "A", "transform": {"rotation": "x"}}]})";
    ExpectFailedStart(MakeSplash(), "Bad");
}

}  // namespace
}  // namespace app
