#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "support/PointerDriver.h"
#include "support/WaveListening.h"

namespace app {
namespace {

// What a child hears in the shipped main scene, recorded through the wave writer.
class SessionListenTest : public test::WaveListenTest {
  protected:
    GameControl* OpenScene(int index) {
        Preferences::SetInt("Audio", 0);  // the music muted: what is heard is the game's voice
        LoadScene("scenes/MainScene.scene.json");
        RunRealTime(0.2);
        GameControl* gc = GameControl::Instance.Get();
        if (!gc) return nullptr;
        gc->curSceneIndex = index;
        gc->LoadCurScene();
        return gc;
    }
};

TEST_F(SessionListenTest, TheDescriptionIsSpokenWhenSceneZeroOpens) {
    GameControl* gc = OpenScene(0);
    ASSERT_NE(gc, nullptr);
    const double openedAt = Recorded();
    RunRealTime(3.0);
    ASSERT_TRUE(gc->sceneDesPanel->ActiveSelf());
    gc->sceneDesPanel->SetActive(false);  // closing the card silences it
    const double closedAt = Recorded();
    RunRealTime(1.0);
    Runtime::Get().Shutdown();
    const Level voice = Measure(openedAt + 0.3, 2.5);
    const Level closed = Measure(closedAt + 0.3, 0.5);
    EXPECT_GT(voice.rms, 0.02);
    EXPECT_GE(closed.rms, 0);
    EXPECT_LT(closed.rms, 0.002);
}

TEST_F(SessionListenTest, APressedDogBarks) {
    GameControl* gc = OpenScene(3);
    ASSERT_NE(gc, nullptr);
    gc->sceneDesPanel->SetActive(false);  // closes the card and stops its voice
    PaintItemButton* dogs = nullptr;
    for (auto& [id, button] : gc->buttons)
        if (button->spriteDic.count("🐕")) dogs = button.Get();
    ASSERT_NE(dogs, nullptr);
    PaintItem* dog = dogs->SetPaintItem("🐕", {2, -2, 0}, 0, {});
    RunRealTime(0.3);
    const double quietFrom = Recorded();
    RunRealTime(0.5);
    const double pressedAt = Recorded();
    test::PointerDriver pointer;
    pointer.PressWorld(dog->GetNode()->Position().xy());
    pointer.Release();
    RunRealTime(0.8);
    Runtime::Get().Shutdown();
    const Level before = Measure(quietFrom, 0.4);
    const Level bark = Measure(pressedAt, 0.45);
    EXPECT_GE(before.rms, 0);
    EXPECT_GT(bark.rms, 0.03);
    EXPECT_GT(bark.rms, before.rms * 4);
}

// The calls made for the animals that had none: each heard when its sticker is pressed.
struct CalledAnimal {
    int scene;
    const char* spriteId;
};

class NewAnimalCallTest : public SessionListenTest,
                          public ::testing::WithParamInterface<CalledAnimal> {};

TEST_P(NewAnimalCallTest, IsHeardWhenPressed) {
    GameControl* gc = OpenScene(GetParam().scene);
    ASSERT_NE(gc, nullptr);
    gc->sceneDesPanel->SetActive(false);
    PaintItemButton* family = nullptr;
    for (auto& [id, button] : gc->buttons)
        if (button->spriteDic.count(GetParam().spriteId)) family = button.Get();
    ASSERT_NE(family, nullptr);
    PaintItem* animal = family->SetPaintItem(GetParam().spriteId, {2, -2, 0}, 0, {});
    RunRealTime(0.3);
    const double quietFrom = Recorded();
    RunRealTime(0.5);
    const double pressedAt = Recorded();
    test::PointerDriver pointer;
    pointer.PressWorld(animal->GetNode()->Position().xy());
    pointer.Release();
    RunRealTime(0.8);
    Runtime::Get().Shutdown();
    const Level before = Measure(quietFrom, 0.4);
    const Level call = Measure(pressedAt, 0.45);
    EXPECT_GE(before.rms, 0);
    EXPECT_GT(call.rms, 0.02);
    EXPECT_GT(call.rms, before.rms * 4);
}

INSTANTIATE_TEST_SUITE_P(Calls, NewAnimalCallTest,
                         ::testing::Values(CalledAnimal{3, "🐇"}, CalledAnimal{3, "🐑"},
                                           CalledAnimal{3, "🐖"}, CalledAnimal{3, "🐓"},
                                           CalledAnimal{5, "🐧"}, CalledAnimal{5, "🐠"}));

}  // namespace
}  // namespace app
