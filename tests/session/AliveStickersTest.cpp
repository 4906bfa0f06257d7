#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Settings.h"
#include "save/GameDataManager.h"
#include "session/StickerFixture.h"
#include "support/ChooserEntries.h"

namespace app {
namespace {

class AliveStickersTest : public test::StickerFixture {
  protected:
    // Scene 4 gains a vehicle and a balloon family; with `sky`, a sun that is the moon at
    // night and a tree that has no night picture.
    void AddAliveFamilies(bool sky) {
        SceneData& s = *gc->sceneDataList[4];
        PaintItemData bus = test::Family("bus", "");
        bus.spriteDatas[0].alive = "drive";
        PaintItemData balloon = test::Family("balloon", "");
        balloon.spriteDatas[0].alive = "float";
        s.paintItemDatas.push_back(bus);
        s.paintItemDatas.push_back(balloon);
        s.sky = sky;
        s.staticItems = {{.sprite = {"emoji:🌞"}, .position = {-3, 2, 0}, .night = {"emoji:🌙"}},
                         {.sprite = {"emoji:🌳"}, .position = {3, 2, 0}}};
        Open(4);
    }
    void Tap(PaintItem* p) {
        const Vec3 at = p->GetNode()->Position();
        pointer.ClickWorld({at.x, at.y});
    }
    static Vec2 XY(Vec3 v) { return {v.x, v.y}; }
};

// A tapped vehicle drives a little way and comes back to the very spot; while it is away its
// saved placement is where it stands, and the drive is no change to the picture.
TEST_F(AliveStickersTest, ATappedVehicleDrivesAndComesBackToTheSamePlace) {
    AddAliveFamilies(false);
    PaintItem* bus = Put("bus", {-1, 0});
    Step();
    const Vec3 rest = bus->GetNode()->Position();
    Tap(bus);
    EXPECT_FALSE(gc->journal.CanUndo());
    float farthest = 0;
    bool savedAtRest = true;
    for (int i = 0; i < 60; ++i) {
        Step();
        farthest = std::max(farthest, std::abs(bus->GetNode()->Position().x - rest.x));
        gc->curPaintSceneData.paintItemsData.clear();
        bus->SavePosition();
        const Vec3 saved = gc->curPaintSceneData.paintItemsData.at(0).itemPosition;
        savedAtRest = savedAtRest && saved.x == rest.x && saved.y == rest.y;
        EXPECT_TRUE(gc->pictureArea.Contains(XY(bus->GetNode()->Position())));
    }
    EXPECT_GT(farthest, 1.0f) << "it drove";
    EXPECT_TRUE(savedAtRest);
    StepSeconds(2);
    EXPECT_FALSE(bus->Moving());
    EXPECT_EQ(XY(bus->GetNode()->Position()).x, rest.x);
    EXPECT_EQ(XY(bus->GetNode()->Position()).y, rest.y);
    EXPECT_FALSE(gc->journal.CanUndo());
}

// Pressing a driving vehicle puts it back where it rests first, so a drag starts from there and
// the drag is the only change recorded.
TEST_F(AliveStickersTest, ADragDuringADriveStartsFromWhereTheVehicleRests) {
    AddAliveFamilies(false);
    PaintItem* bus = Put("bus", {0, 0});
    Step();
    const Vec3 rest = bus->GetNode()->Position();
    Tap(bus);
    StepSeconds(0.8);
    ASSERT_TRUE(bus->Moving());
    const Vec3 away = bus->GetNode()->Position();
    pointer.PressWorld({away.x, away.y});
    EXPECT_FALSE(bus->Moving());
    EXPECT_EQ(bus->GetNode()->Position().x, rest.x);
    pointer.Release();
}

// A balloon rises and bobs but never leaves the picture, even one let go just under its top
// edge, and it comes back down to where it was.
TEST_F(AliveStickersTest, ABalloonFloatsUpAndStaysInsideThePicture) {
    AddAliveFamilies(false);
    const Rect area = gc->pictureArea;
    for (float startY : {area.y + 1.0f, area.y + area.h - 0.2f}) {
        PaintItem* balloon = Put("balloon", {0, startY});
        Step();
        const Vec3 rest = balloon->GetNode()->Position();
        Tap(balloon);
        float highest = rest.y;
        for (int i = 0; i < 60 * 9; ++i) {
            Step();
            const Vec3 at = balloon->GetNode()->Position();
            highest = std::max(highest, at.y);
            ASSERT_TRUE(area.Contains(XY(at))) << at.y << " from " << startY;
        }
        if (startY < area.y + 2) {
            EXPECT_GT(highest, rest.y + 1.0f) << "it floated up";
        }
        EXPECT_FALSE(balloon->Moving());
        EXPECT_EQ(balloon->GetNode()->Position().y, rest.y);
        gc->DeletePaintItem(balloon);
        Step();
    }
}

// Night in a scene with a sky: the sun becomes the moon and back, the ground and the other
// decorations take the night tint and lose it again, the picture itself is untouched.
TEST_F(AliveStickersTest, TheDayNightButtonSwapsTheSunAndTheMoonAndBack) {
    AddAliveFamilies(true);
    ASSERT_TRUE(gc->dayNightButton->GetNode()->ActiveInHierarchy());
    auto* sun = gc->staticItemRoot->Child(0)->GetComponent<SpriteView>();
    auto* tree = gc->staticItemRoot->Child(1)->GetComponent<SpriteView>();
    Put("bus", {0, 0});
    Step();
    const size_t placed = PaintItem::allPaintItems.size();
    EXPECT_EQ(sun->GetSprite().Name(), "🌞");
    Click(gc->dayNightButton);
    StepSeconds(1);
    EXPECT_TRUE(gc->IsNight());
    EXPECT_EQ(sun->GetSprite().Name(), "🌙");
    EXPECT_EQ(sun->GetColor(), Color::White());
    EXPECT_LT(tree->GetColor().r, 0.6f);
    EXPECT_EQ(tree->GetSprite().Name(), "🌳");
    Click(gc->dayNightButton);
    StepSeconds(1);
    EXPECT_FALSE(gc->IsNight());
    EXPECT_EQ(sun->GetSprite().Name(), "🌞");
    EXPECT_EQ(tree->GetColor(), Color::White());
    EXPECT_EQ(PaintItem::allPaintItems.size(), placed);
    EXPECT_FALSE(gc->journal.CanUndo());

    // A scene without a sky hides the button and stays in daylight.
    gc->SetNight(true);
    Step();
    Open(0);
    EXPECT_FALSE(gc->dayNightButton->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(gc->IsNight());
    gc->SetNight(true);
    EXPECT_FALSE(gc->IsNight());
}

// With free mode off the story locks a card until the scene before it is done: the card shows
// its lock, a tap shakes the lock and opens nothing, and once the scene before has progress
// that meets its goals the card opens.
TEST_F(AliveStickersTest, TheChooserLocksAStoryCardUntilTheSceneBeforeIsDone) {
    gc->storyOrder = {3, 1};
    const auto entryOf = [&](int scene) { return test::ChooserEntryOf(chooser, *gc, scene); };
    gc->SetChooseSceneItems();
    Step();
    EXPECT_FALSE(entryOf(1)->Find("Lock")->ActiveInHierarchy()) << "free mode by default";
    EXPECT_TRUE(entryOf(3)->Find("Path")->ActiveInHierarchy());
    EXPECT_FALSE(entryOf(1)->Find("Path")->ActiveInHierarchy());

    Settings::Set("story_free_mode", "false");
    gc->SetChooseSceneItems();
    Step(2);
    Node* lock = entryOf(1)->Find("Lock/Padlock");
    EXPECT_TRUE(lock->ActiveInHierarchy());
    EXPECT_FALSE(entryOf(3)->Find("Lock")->ActiveInHierarchy());
    const Vec3 rest = lock->LocalPosition();
    entryOf(1)->GetComponent<PushButton>()->onClick.Invoke();
    StepSeconds(0.2);
    EXPECT_NE(lock->LocalPosition().x, rest.x) << "the lock shakes";
    StepSeconds(0.5);
    EXPECT_NEAR(lock->LocalPosition().x, rest.x, 1e-3f);
    EXPECT_TRUE(startPanel->ActiveInHierarchy());
    EXPECT_FALSE(gamePanel->ActiveInHierarchy());

    // Scene 3 has no goals: any saved progress completes it.
    GameDataManager::paintSceneDataList[3] = PaintSceneData{.sceneIndex = 3};
    gc->SetChooseSceneItems();
    Step(2);
    EXPECT_FALSE(entryOf(1)->Find("Lock")->ActiveInHierarchy());
    entryOf(1)->GetComponent<PushButton>()->onClick.Invoke();
    Step(3);
    EXPECT_EQ(gc->curSceneIndex, 1);
    GameDataManager::paintSceneDataList.erase(3);
    Settings::Set("story_free_mode", "true");
}

}  // namespace
}  // namespace app
