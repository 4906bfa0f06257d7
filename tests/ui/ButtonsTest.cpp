/*
 * Drives buttons and the sound manager with a simulated pointer and checks what a player would see
 * and hear: the scale punch, the click sound, the audio toggle and the countdown that holds a
 * button back. The interface is built from scene text, whose references connect buttons, icons and
 * labels by path, and the fixture adds the sound clips in code. Tests that look at an animation or
 * a sound partway step in short frames of fixed length. Two of them pause the game first, to show
 * that punch, click and countdown do not depend on game time.
 */
#include <gtest/gtest.h>

#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "sound/SoundManager.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "support/Tone.h"
#include "tools/GameTools.h"
#include "tools/pools/ObjectPoolManager.h"
#include "ui/AnimatedButton.h"
#include "ui/ButtonEnableDelay.h"
#include "ui/SpriteButton.h"

namespace app {
namespace {

// A small interface as a scene file declares it: a sound manager with its toggle and icons, a
// plain animated button, one with a sound of its own, and a held-back button.
constexpr const char* kScene = R"({"format": 1, "name": "Buttons", "nodes": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "tag": "CanvasRoot", "components": [{"type": "Canvas"}], "children": [
    {"name": "Audio", "rect": {"anchoredPosition": [-600, 300], "sizeDelta": [100, 100]},
     "components": [{"type": "ImageWidget"}, {"type": "AnimatedButton"}],
     "children": [
       {"name": "On", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "ImageWidget"}]},
       {"name": "Off", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "ImageWidget"}]}]},
    {"name": "Plain", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
     "transform": {"scale": [2, 2, 1]},
     "components": [{"type": "ImageWidget"}, {"type": "AnimatedButton"}]},
    {"name": "Own", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
     "components": [{"type": "ImageWidget"}, {"type": "PlaySound", "isPlayAwake": false},
                    {"type": "AnimatedButton", "overrideButtonSound": {"node": "Canvas/Own"}}]},
    {"name": "Later", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
     "components": [{"type": "ImageWidget"}, {"type": "PushButton"}]},
    {"name": "Hold", "active": false, "components": [
       {"type": "ButtonEnableDelay", "button": {"node": "Canvas/Later"}, "delayTime": 3,
        "delayText": {"node": "Canvas/Hold/Count"}, "delayImage": {"node": "Canvas/Hold/Cover"}}],
     "children": [
       {"name": "Count", "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "TextLabel"}]},
       {"name": "Cover", "active": false, "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "ImageWidget"}]}]}]},
  {"name": "SoundManager", "components": [{"type": "SoundManager",
     "audioButton": {"node": "Canvas/Audio", "component": "AnimatedButton"},
     "audioEnabled": {"node": "Canvas/Audio/On", "component": "ImageWidget"},
     "audioDisabled": {"node": "Canvas/Audio/Off", "component": "ImageWidget"}}]}]})";

class ButtonsTest : public test::TestRuntime {
  protected:
    // The scene has to be built before the manager can be looked up, and both clips are in place
    // before the first Step runs a frame.
    void SetUp() override {
        TestRuntime::SetUp();
        Scene::SetActive(BuildScene(Json::parse(kScene), "Buttons", "inline"));
        manager = SoundManager::Instance.Get();
        // The lines below go through this pointer, so SetUp stops here if the scene brought up no
        // manager.
        ASSERT_NE(manager, nullptr);
        manager->buttonAudio->SetClip(test::ToneClip(0.2f, 1000, 0.5f, "click"));
        own = Find("Canvas/Own")->GetComponent<PlaySound>();
        own->clip = test::ToneClip(0.3f, 600, 0.5f, "own");
        Step();
    }
    Node* Find(const std::string& path) const { return Scene::Active()->Find(path); }
    // Takes two of the pool's nodes as in use before any effect plays, so one running effect makes
    // 3 in use and a result of 1.
    int EffectsPlaying() const {
        return ObjectPoolManager::objectPool.Find("Sound")->CountInUse() - 2;
    }
    float ScaleX(const std::string& path) const { return Find(path)->LocalScale().x; }

    SoundManager* manager = nullptr;
    PlaySound* own = nullptr;
    test::PointerDriver pointer;
};

TEST_F(ButtonsTest, AClickPunchesTheScaleOnceAndReturnsToRest) {
    ASSERT_TRUE(pointer.ClickButton("Canvas/Plain"));
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
    float top = 0;
    // Samples 30 frames of 0.01 s, because the peak lies somewhere within the punch and a single
    // later look would miss it.
    for (int i = 0; i < 30; ++i) {
        Step(1, 0.01);
        top = std::max(top, ScaleX("Canvas/Plain"));
        EXPECT_GE(ScaleX("Canvas/Plain"), 2 - 1e-5f);
    }
    // The scene file gives this button a scale of 2, so a peak of 2.2 is a tenth above its own
    // rest scale and not a fixed size.
    EXPECT_NEAR(top, 2.2f, 0.01f);
    Step(10, 0.01);
    EXPECT_FLOAT_EQ(ScaleX("Canvas/Plain"), 2);
    // The button "Own" was not clicked, so its sound must not have been given a player.
    EXPECT_FALSE(own->Player());
}

TEST_F(ButtonsTest, ASecondClickSnapsBackAndPunchesAgainWithASecondSound) {
    ASSERT_TRUE(pointer.ClickButton("Canvas/Plain"));
    // Three frames of 0.02 s leave the punch under way and the sound past 0.05 s, so the second
    // click interrupts both.
    Step(3, 0.02);
    EXPECT_GT(ScaleX("Canvas/Plain"), 2.05f);
    const float soundAt = manager->buttonAudio->Time();
    ASSERT_GT(soundAt, 0.05f);
    const float before = ScaleX("Canvas/Plain");
    ASSERT_TRUE(pointer.ClickButton("Canvas/Plain"));
    // A punch that went on from the enlarged scale would not fall below `before`; a lower value
    // shows that the scale went back to rest first.
    EXPECT_LT(ScaleX("Canvas/Plain"), before);         // back near rest, rising again
    EXPECT_LT(manager->buttonAudio->Time(), soundAt);  // the click started again
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
    StepSeconds(0.5);
    // Resting at exactly 2 also shows that the second click did not take the enlarged scale as the
    // new rest scale.
    EXPECT_FLOAT_EQ(ScaleX("Canvas/Plain"), 2);
}

TEST_F(ButtonsTest, AButtonWithItsOwnSoundNeverPlaysTheCommonClick) {
    ASSERT_TRUE(pointer.ClickButton("Canvas/Own"));
    EXPECT_FALSE(manager->buttonAudio->IsPlaying());
    // The player is there after the click; the scene turns off playing on awake, so the click is
    // what started it.
    ASSERT_NE(own->Player(), nullptr);
    EXPECT_EQ(own->Player()->clip, own->clip);
    EXPECT_EQ(EffectsPlaying(), 1);
}

TEST_F(ButtonsTest, ClicksAnimateAndSoundWhileTheClockIsStopped) {
    GameTools::GamePause("Tip");
    ASSERT_TRUE(pointer.ClickButton("Canvas/Plain"));
    // These frames cover 0.12 s of real time while game time stands still, so a punch tied to the
    // game clock would still be at 2.
    Step(6, 0.02);
    EXPECT_GT(ScaleX("Canvas/Plain"), 2.1f);
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
    GameTools::GameResume("Tip");
}

TEST_F(ButtonsTest, ANonInteractableButtonNeitherPunchesNorSounds) {
    Find("Canvas/Plain")->GetComponent<AnimatedButton>()->SetInteractable(false);
    // The result is left unchecked, since what matters is that neither scale nor sound reacts.
    pointer.ClickButton("Canvas/Plain");
    Step(5, 0.02);
    EXPECT_FLOAT_EQ(ScaleX("Canvas/Plain"), 2);
    EXPECT_FALSE(manager->buttonAudio->IsPlaying());
}

TEST_F(ButtonsTest, TheAudioToggleMutesTheMusicAndRemembersItsState) {
    // Reads the widget's own enabled flag; the icons are switched by that flag and not by the
    // node's active state.
    auto icon = [&](const char* path) {
        return Find(path)->GetComponent<ImageWidget>()->Enabled();
    };
    EXPECT_TRUE(icon("Canvas/Audio/On"));
    EXPECT_FALSE(icon("Canvas/Audio/Off"));

    ASSERT_TRUE(pointer.ClickButton("Canvas/Audio"));
    EXPECT_FALSE(manager->IsAudioEnabled());
    EXPECT_TRUE(manager->bgmAudio->mute);
    EXPECT_EQ(manager->bgmAudio->volume, 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("Audio", -1), 0);
    EXPECT_FALSE(icon("Canvas/Audio/On"));
    EXPECT_TRUE(icon("Canvas/Audio/Off"));
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());  // effects still sound

    // The second click has to undo each part of the first: mute, volume, stored value and icon.
    ASSERT_TRUE(pointer.ClickButton("Canvas/Audio"));
    EXPECT_TRUE(manager->IsAudioEnabled());
    EXPECT_FALSE(manager->bgmAudio->mute);
    EXPECT_EQ(manager->bgmAudio->volume, 1);
    EXPECT_EQ(Preferences::GetInt("Audio", -1), 1);
    EXPECT_TRUE(icon("Canvas/Audio/On"));
}

TEST_F(ButtonsTest, EnableDelayCountsDownInRealTimeAndStartsOverOnEachShowing) {
    Node* hold = Find("Canvas/Hold");
    auto* later = Find("Canvas/Later")->GetComponent<PushButton>();
    auto* count = Find("Canvas/Hold/Count")->GetComponent<TextLabel>();
    Node* cover = Find("Canvas/Hold/Cover");
    GameTools::GamePause("Tip");  // the count runs on real time
    // Showing the node starts the count at once: the button is locked, the cover is up and the
    // text reads "3" before a frame has run.
    hold->SetActive(true);
    EXPECT_FALSE(later->Interactable());
    EXPECT_TRUE(cover->ActiveSelf());
    std::vector<std::string> shown{count->text};
    for (int i = 0; i < 3; ++i) {
        StepSeconds(1.02, 0.01);  // a wait ends on the first frame past its due time
        shown.push_back(count->text);
    }
    // One entry from the start and one after each of three waits; the text is emptied at the
    // moment the button is released.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", ""}));
    EXPECT_TRUE(later->Interactable());
    EXPECT_FALSE(cover->ActiveSelf());

    hold->SetActive(false);
    hold->SetActive(true);
    StepSeconds(1.02, 0.01);
    EXPECT_EQ(count->text, "2");
    // Hidden with "2" showing, so a count that merely went on would not show "3" again.
    hold->SetActive(false);
    hold->SetActive(true);
    EXPECT_EQ(count->text, "3");
    EXPECT_FALSE(later->Interactable());
    // The interrupted count had already run 1.02 s and would have ended about 1.98 s into this
    // one. A button still locked after 2.5 s shows that the old count was dropped, and 0.6 s more
    // takes the new one past 3 s.
    StepSeconds(2.5, 0.01);
    EXPECT_FALSE(later->Interactable());
    StepSeconds(0.6, 0.01);
    EXPECT_TRUE(later->Interactable());
    GameTools::GameResume("Tip");
}

TEST_F(ButtonsTest, EnableDelayOfZeroReleasesAtOnce) {
    Node* hold = Find("Canvas/Hold");
    // Set while the node is still inactive, because the countdown starts on activation.
    hold->GetComponent<ButtonEnableDelay>()->delayTime = 0;
    hold->SetActive(true);
    // No step is taken, so a delay of zero must release the button, empty the text and hide the
    // cover during activation itself.
    EXPECT_TRUE(Find("Canvas/Later")->GetComponent<PushButton>()->Interactable());
    EXPECT_EQ(Find("Canvas/Hold/Count")->GetComponent<TextLabel>()->text, "");
    EXPECT_FALSE(Find("Canvas/Hold/Cover")->ActiveSelf());
}

}  // namespace
}  // namespace app
