#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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
    // Presses an animal of the open scene: where the recording was just before, and at the
    // press.
    std::pair<double, double> PressAnimal(GameControl* gc, const std::string& spriteId) {
        gc->sceneDesPanel->SetActive(false);  // closes the card and stops its voice
        PaintItemButton* family = nullptr;
        for (auto& [id, button] : gc->buttons)
            if (button->spriteDic.count(spriteId)) family = button.Get();
        if (!family) {
            ADD_FAILURE() << "no family with " << spriteId;
            return {};
        }
        PaintItem* animal = family->SetPaintItem(spriteId, {2, -2, 0}, 0, {});
        RunRealTime(0.3);
        const double quietFrom = Recorded();
        RunRealTime(0.5);
        const double pressedAt = Recorded();
        test::PointerDriver pointer;
        pointer.PressWorld(animal->GetNode()->Position().xy());
        pointer.Release();
        RunRealTime(1.2);
        return {quietFrom, pressedAt};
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
    const auto [quietFrom, pressedAt] = PressAnimal(gc, "🐕");
    Runtime::Get().Shutdown();
    const Level before = Measure(quietFrom, 0.4);
    const Level bark = Measure(pressedAt, 0.45);
    EXPECT_GE(before.rms, 0);
    EXPECT_GT(bark.rms, 0.03);
    EXPECT_GT(bark.rms, before.rms * 4);
}

// The calls made for the animals that had none, pressed one after another in one recording.
TEST_F(SessionListenTest, EachNewCallIsHeardWhenItsAnimalIsPressed) {
    struct Animal {
        int scene;
        const char* spriteId;
        double quietFrom = 0, pressedAt = 0;
    };
    std::vector<Animal> animals = {{3, "🐇"}, {3, "🐑"}, {3, "🐖"}, {3, "🐓"}, {5, "🐧"}, {5, "🐠"}};
    GameControl* gc = OpenScene(3);
    ASSERT_NE(gc, nullptr);
    for (Animal& a : animals) {
        if (gc->curSceneIndex != a.scene) {
            gc->curSceneIndex = a.scene;
            gc->LoadCurScene();
        }
        std::tie(a.quietFrom, a.pressedAt) = PressAnimal(gc, a.spriteId);
        // Taken away again, so that no goal is met (and sounds) while the next is heard.
        for (PaintItem* p : std::vector<PaintItem*>(PaintItem::allPaintItems))
            gc->DeletePaintItem(p);
        RunRealTime(0.4);
    }
    Runtime::Get().Shutdown();
    for (const Animal& a : animals) {
        const Level before = Measure(a.quietFrom, 0.4);
        const Level call = Measure(a.pressedAt, 0.45);
        EXPECT_GE(before.rms, 0) << a.spriteId;
        EXPECT_GT(call.rms, 0.02) << a.spriteId;
        EXPECT_GT(call.rms, before.rms * 4) << a.spriteId;
    }
}

}  // namespace
}  // namespace app
