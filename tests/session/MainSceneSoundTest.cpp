/*
 * Loads the shipped main scene and checks its sound and its buttons on the live objects. One test
 * lets the music run, then presses the start panel's audio button and follows the result through
 * the player's mute flag, the stored preference and the two icons. The other walks the push
 * buttons under the game panel and checks their type.
 */
#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "platform/ui/ImageWidget.h"
#include "sound/SoundManager.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/AnimatedButton.h"

namespace app {
namespace {

// The sound wiring of the shipped main scene.
class MainSceneSoundTest : public test::TestRuntime {};

TEST_F(MainSceneSoundTest, MusicPlaysAndTheToggleMutesIt) {
    Scene* scene = LoadScene("scenes/MainScene.scene.json");
    ASSERT_NE(scene, nullptr);
    Step();
    SoundManager* manager = SoundManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->bgm, nullptr);
    ASSERT_NE(manager->buttonSound, nullptr);
    EXPECT_EQ(manager->buttonAudio->clip, manager->buttonSound);
    // A clip that is assigned but never started would still report a time of 0 after this wait.
    StepSeconds(1.2);
    EXPECT_GT(manager->bgmAudio->Time(), 0);
    EXPECT_EQ(manager->bgmAudio->clip, manager->bgm);

    auto drawn = [&](const char* path) {
        return scene->Find(path)->GetComponent<ImageWidget>()->Enabled();
    };
    EXPECT_TRUE(drawn("Canvas/StartPanel/Audio/On"));
    EXPECT_FALSE(drawn("Canvas/StartPanel/Audio/Off"));
    test::PointerDriver pointer;
    ASSERT_TRUE(pointer.ClickButton("Canvas/StartPanel/Audio"));
    EXPECT_TRUE(manager->bgmAudio->mute);
    // The default of -1 keeps a key that was never written apart from the stored 0.
    EXPECT_EQ(Preferences::GetInt("Audio", -1), 0);
    EXPECT_FALSE(drawn("Canvas/StartPanel/Audio/On"));
    EXPECT_TRUE(drawn("Canvas/StartPanel/Audio/Off"));
    // The press that mutes the music still starts the button sound, which has a player of its own.
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(MainSceneSoundTest, EveryCommandButtonPunchesAndClicks) {
    Scene* scene = LoadScene("scenes/MainScene.scene.json");
    Step();
    Node* panel = scene->Find("Canvas/GamePanel");
    ASSERT_NE(panel, nullptr);
    int buttons = 0;
    for (PushButton* b : panel->GetComponentsInChildren<PushButton>(true)) {
        if (b->node().Parent()->Name() == "Content") continue;  // the source buttons of a scene
        EXPECT_NE(dynamic_cast<AnimatedButton*>(b), nullptr) << b->node().Path();
        ++buttons;
    }
    // The lower bound keeps the loop from passing when it finds no buttons, and leaves room for
    // more.
    EXPECT_GE(buttons, 14);
}

}  // namespace
}  // namespace app
