#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Scene.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/ShippedMainScene.h"
#include "sound/StickerSounds.h"
#include "support/PointerDriver.h"

namespace app {
namespace {

// The sounds of stickers in the shipped main scene and the farm of the shipped catalogue.
class StickerSoundsTest : public test::ShippedMainSceneTest {
  protected:
    void SetUp() override {
        ShippedMainSceneTest::SetUp();
        ASSERT_NE(gc, nullptr);
        Open(3);
        gc->sceneDesPanel->SetActive(false);
        dogs = ButtonWith("🐕");
        ASSERT_NE(dogs, nullptr);
    }
    static int Playing(const std::string& clip) {
        int n = 0;
        for (AudioPlayer* a : Scene::Active()->FindAll<AudioPlayer>(true))
            n += a->clip && a->clip == AudioClip::Load(clip) && a->IsPlaying();
        return n;
    }

    PaintItemButton* dogs = nullptr;
    test::PointerDriver pointer;
};

TEST_F(StickerSoundsTest, PlacingPopsPressingADogBarksAndDeletingPuffs) {
    dogs->OnPress();
    Step();
    EXPECT_EQ(Playing("audio/pop.ogg"), 1);

    PaintItem* dog = dogs->SetPaintItem("🐕", {2, -2, 0}, 0, {});
    Step(2);
    pointer.PressWorld(dog->GetNode()->Position().xy());
    pointer.Release();
    Step();
    EXPECT_EQ(Playing("audio/animal-dog.ogg"), 1);
    EXPECT_EQ(Playing("audio/click.ogg"), 0);  // the call stands in for the click

    gc->DeletePaintItem(dog);
    Step();
    EXPECT_EQ(Playing("audio/delete-puff.ogg"), 1);
}

TEST(StickerSounds, EveryCallNamedIsShippedAndOtherStickersHaveNone) {
    for (const char* id : {"🐕", "puppy", "🐈", "🐄", "big-cow", "🦆", "🐧"}) {
        const std::string clip = AnimalCallClip(id);
        ASSERT_FALSE(clip.empty()) << id;
        EXPECT_GT(AudioClip::Load(clip)->Length(), 0.1f) << clip;
    }
    EXPECT_EQ(AnimalCallClip("🌳"), "");
    EXPECT_EQ(AnimalCallClip("🐇"), "");  // no call made for rabbits yet
}

}  // namespace
}  // namespace app
