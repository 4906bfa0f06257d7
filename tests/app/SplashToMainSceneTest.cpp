/*
 * Plays the start of the program from the splash scene to the main scene, with saved data reset
 * first. Loading runs in real time while the splash counts game time, so the test waits for the
 * load before it steps the clock; a slow disk then cannot blur the timing checks.
 */
#include <chrono>
#include <thread>

#include "platform/data/SceneLoading.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/ui/GroupFade.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "startup/LogoScene.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

using SplashToMainSceneTest = test::TestRuntime;

// The program's own start: the splash file, the real main scene and catalogue.
TEST_F(SplashToMainSceneTest, SplashShowsTheLogoThenTheMainSceneWithItsChooser) {
    GameDataManager::Reset();
    Scene* splash = LoadScene("scenes/Splash.scene.json");
    ASSERT_TRUE(splash);
    LogoScene* logo = splash->FindFirst<LogoScene>();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->nextSceneName, "MainScene");
    ASSERT_TRUE(logo->canvasGroup);
    EXPECT_TRUE(splash->Find("Canvas/Logo"));
    Step(2);
    ASSERT_TRUE(logo->Load());
    // Sleeps without stepping frames, for at least 10 seconds in all before giving up.
    for (int i = 0; i < 10000 && logo->Load()->Progress() < 0.9f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StepSeconds(1.9);
    // Even with the load this far along, the splash must still be up here.
    EXPECT_EQ(Scene::Active()->Name(), "Splash");
    while (Scene::Active()->Name() != "MainScene" && Clock::Main().Time() < 5) Step();
    ASSERT_EQ(Scene::Active()->Name(), "MainScene");
    EXPECT_GE(Clock::Main().Time(), 3.0);
    Step();
    ASSERT_TRUE(GameControl::Instance);
    const Node* chooser = Scene::Active()->Find("Canvas/StartPanel/Chooser/Content");
    ASSERT_TRUE(chooser);
    // The chooser holds one child for each scene of the catalogue.
    EXPECT_EQ(chooser->ChildCount(), GameControl::Instance->sceneDataList.size());
}

}  // namespace
}  // namespace app
