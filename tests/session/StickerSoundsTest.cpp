/*
 * Checks what is heard and seen when stickers of the farm scene are placed, pressed and deleted.
 * SetUp opens the scene and finds the dog's source button; the tests then create a sticker through
 * it, act on it and look through the active scene for playing clips or puff objects. The last test
 * needs no scene and asks the table of animal calls directly.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteView.h"
#include "platform/scene/Scene.h"
#include "session/DeletePuff.h"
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
        // A failed assertion in the base SetUp returns from that function alone, so gc is checked
        // again before Open uses it.
        ASSERT_NE(gc, nullptr);
        Open(3);
        // The description panel would otherwise lie over the picture and could take the press
        // meant for the dog.
        gc->sceneDesPanel->SetActive(false);
        dogs = ButtonWith("🐕");
        ASSERT_NE(dogs, nullptr);
    }
    static int Playing(const std::string& clip) {
        int n = 0;
        // Adds one for each player that has this clip and is playing, so a sound started twice
        // counts as 2 and fails a check for 1. The comparison relies on Load giving an equal clip
        // for the same name.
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
    // Presses through the pointer, as the call belongs to a press on the placed sticker and not to
    // its creation.
    pointer.PressWorld(dog->GetNode()->Position().xy());
    pointer.Release();
    Step();
    EXPECT_EQ(Playing("audio/animal-dog.ogg"), 1);
    EXPECT_EQ(Playing("audio/click.ogg"), 0);  // the call stands in for the click

    gc->DeletePaintItem(dog);
    Step();
    EXPECT_EQ(Playing("audio/delete-puff.ogg"), 1);
}

TEST_F(StickerSoundsTest, DeletingLeavesASoftPuffThatDriftsApartFadesAndGoes) {
    PaintItem* dog = dogs->SetPaintItem("🐕", {2, -1, 0}, 0, {});
    Step(2);
    // Searches the scene anew on each call, so it can still be asked after the puff has been
    // destroyed.
    const auto puffs = [] { return Scene::Active()->FindAll<DeletePuff>(true); };
    EXPECT_TRUE(puffs().empty());
    gc->DeletePaintItem(dog);
    // No frame has run since the deletion: the puff has to be there as soon as DeletePaintItem
    // returns.
    ASSERT_EQ(puffs().size(), 1u);
    DeletePuff* puff = puffs()[0];
    EXPECT_LT(Vec2::Distance(puff->GetNode()->Position().xy(), Vec2(2, -1)), 1e-4f);
    EXPECT_EQ(puff->GetNode()->Parent(), gc->paintItemRoot->Parent());  // not a sticker
    Step(2);
    ASSERT_EQ(puff->PiecesAlive(), static_cast<size_t>(DeletePuff::kPieces));
    // The distance of the farthest piece from the place of the deletion.
    const auto spread = [&] {
        float most = 0;
        for (size_t i = 0; i < puff->GetNode()->ChildCount(); ++i)
            most = std::max(
                most, Vec2::Distance(puff->GetNode()->Child(i)->Position().xy(), Vec2(2, -1)));
        return most;
    };
    const float early = spread();
    const float earlyAlpha = puff->GetNode()->Child(0)->GetComponent<SpriteView>()->GetColor().a;
    // About a quarter of a second at 60 frames a second; in that time the farthest piece must move
    // out by more than 0.2 units and the first one must lose opacity.
    Step(15);
    EXPECT_GT(spread(), early + 0.2f);
    EXPECT_LT(puff->GetNode()->Child(0)->GetComponent<SpriteView>()->GetColor().a, earlyAlpha);
    EXPECT_GT(puff->GetNode()->Child(0)->GetComponent<SpriteView>()->GetSprite().PixelWidth(), 0);
    // The puff has removed itself by now, so the pointer to it must not be used from here on.
    StepSeconds(1);
    EXPECT_TRUE(puffs().empty());

    gc->Undo();  // the sticker comes back without a puff
    Step(2);
    EXPECT_TRUE(puffs().empty());
}

TEST(StickerSounds, EveryCallNamedIsShippedAndOtherStickersHaveNone) {
    for (const char* id :
         {"🐕", "puppy", "🐈", "🐄", "big-cow", "🦆", "🐇", "🐑", "🐖", "🐓", "🐧", "🐠", "🐟"}) {
        const std::string clip = AnimalCallClip(id);
        // Stops at an empty name, which must not reach Load; the length checked next shows that
        // the clip really holds sound.
        ASSERT_FALSE(clip.empty()) << id;
        EXPECT_GT(AudioClip::Load(clip)->Length(), 0.1f) << clip;
    }
    EXPECT_EQ(AnimalCallClip("🌳"), "");
    EXPECT_EQ(AnimalCallClip("🦋"), "");                       // an animal without a call clicks
    EXPECT_EQ(AnimalCallClip("🐧"), "audio/animal-penguin.ogg");  // a honk, not a song bird
}

}  // namespace
}  // namespace app
