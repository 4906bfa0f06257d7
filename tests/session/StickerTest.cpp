#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/audio/AudioClip.h"
#include "platform/input/PolygonHitShape.h"
#include "platform/time/Clock.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/DrawOrder.h"
#include "session/StickerFixture.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"

namespace app {
namespace {

using test::StickerFixture;

class StickerTest : public StickerFixture {};

TEST_F(StickerTest, DrawOrderFollowsHeightAndLayerAtTheFirstFrame) {
    gc->paintItemRoot->SetPosition(
        {0, 0, 0});  // world y exactly as given, no parent offset to round
    Open(0);
    PaintItem* a = Put("tree", {0, 0.005f});
    PaintItem* b = Put("tree", {2, 0.015f});
    PaintItem* raised = Put("home", {0, 0}, 1);
    PaintItem* low = Put("stop", {3, -1.5f});
    Step();
    EXPECT_EQ(a->autoOrder, 0);
    EXPECT_EQ(b->autoOrder, -2);
    EXPECT_EQ(raised->spriteRenderer->DrawOrder(), 100);
    EXPECT_EQ(low->spriteRenderer->DrawOrder(), 150);  // the lower one is drawn on top
    raised->ReduceOrder();
    raised->ReduceOrder();
    EXPECT_EQ(raised->offsetOrder, -1);
    EXPECT_EQ(raised->spriteRenderer->DrawOrder(), -100);
}

TEST_F(StickerTest, DragFollowsThePointerInsideThePictureAreaAndSortsEveryStep) {
    Open(0);
    PaintItem* p = Put("home", {0, 0});
    Step();
    pointer.PressWorld({0.1f, 0.1f});
    ASSERT_TRUE(p->isClicked);
    EXPECT_EQ(gc->curSelectPaintItem.Get(), p);
    // The controls give way while the sticker is held.
    auto* fade = gamePanel->GetComponent<GroupFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.5f);
    EXPECT_FALSE(GroupFade::AllowsInteraction(gc->backButton->GetNode()));
    pointer.MoveToWorld({2.1f, -0.9f});
    EXPECT_NEAR(p->GetNode()->Position().x, 2.0f, 0.02f);
    EXPECT_NEAR(p->GetNode()->Position().y, -1.0f, 0.02f);
    EXPECT_NEAR(p->GetNode()->Position().z, 0.0f, 0.02f);  // the height before this step
    EXPECT_EQ(p->spriteRenderer->DrawOrder(), 100);
    // Past the right edge of the picture area x holds there while y still follows; the area
    // is the screen below the row of buttons, less the grab margin.
    const Rect area = gc->pictureArea;
    EXPECT_NEAR(area.x, -8.889f + GameControl::pictureInset, 0.01f);
    EXPECT_NEAR(area.y + area.h, 5 - 90 / 72.0f - GameControl::pictureInset, 0.01f);
    pointer.MoveToWorld({9.1f, 1.1f});
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, area.x + area.w);
    EXPECT_NEAR(p->GetNode()->Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(p->GetNode()->Position().z, -1.0f, 0.02f);
    pointer.MoveToWorld({-9, 9});
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, area.x);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().y, area.y + area.h);
    gc->hasSave = true;
    pointer.Release();
    EXPECT_FALSE(p->isClicked);
    EXPECT_FALSE(gc->hasSave);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    EXPECT_TRUE(GroupFade::AllowsInteraction(gc->backButton->GetNode()));
}

TEST_F(StickerTest, AShortPressSelectsPunchesAndClearsHasSave) {
    Open(0);
    PaintItem* p = Put("home", {1, 1});
    Step();
    const Vec3 scale = p->GetNode()->LocalScale();
    pointer.PressWorld({1, 1});
    Step(3);
    EXPECT_FALSE(p->GetNode()->LocalScale() == scale);  // the punch runs
    pointer.Release();
    StepSeconds(0.5);
    EXPECT_EQ(p->GetNode()->LocalScale(), scale);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, 1);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().y, 1);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().z, 1);  // its depth became its height
    EXPECT_FALSE(gc->hasSave);
    EXPECT_EQ(p->spriteRenderer->GetMaterial(), gc->selectedDoodleMaterial);
}

TEST_F(StickerTest, APressOverAnInterfaceElementIsIgnoredThroughItsRelease) {
    Open(0);
    // A sticker right under the first command button (top-left corner of the screen).
    Vec2 at;
    ASSERT_TRUE(test::PointerDriver::NodeScreenCenter(gc->layerUpButton->GetNode()->Path(), at));
    PaintItem* p = Put("home", Camera::Main()->ScreenToWorldPoint(Vec3(at)).xy());
    Step();
    gc->SetSelectedPaintItem(nullptr);
    const Vec3 before = p->GetNode()->Position();
    pointer.Press(at);
    pointer.MoveTo(at + Vec2(100, -100));
    pointer.Release();
    EXPECT_FALSE(p->isClicked);
    EXPECT_EQ(gc->curSelectPaintItem.Get(), nullptr);
    EXPECT_EQ(p->GetNode()->Position(), before);
    EXPECT_TRUE(gc->hasSave);
}

TEST_F(StickerTest, StickersDrawFromTheShippedVectorArtAndItsLargerRasters) {
    Open(0);
    const Sprite& tree = Put("tree", {0, 0})->spriteRenderer->GetSprite();
    EXPECT_EQ(tree.PixelWidth(), 136) << "the glyph's size, so nothing placed moves";
    EXPECT_EQ(tree.PictureFor(3).texture.Width(), 136 * 4) << "three times: four times the pixels";
}

TEST_F(StickerTest, SourceButtonGivesVariantZeroFirstAndNeverTheSameTwice) {
    Open(0);
    PressSource("tree");
    ASSERT_TRUE(gc->curPaintItem);
    EXPECT_EQ(gc->curPaintItem->id, "tree-0");
    std::string last = "tree-0";
    for (int i = 0; i < 30; ++i) {
        PressSource("tree");
        ASSERT_TRUE(gc->curPaintItem);
        EXPECT_NE(gc->curPaintItem->id, last);
        last = gc->curPaintItem->id;
        Step();
        EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);  // the untouched sticker was replaced
    }
    // A family of one variant always gives it.
    PressSource("home");
    PressSource("home");
    Step();
    EXPECT_EQ(gc->curPaintItem->id, "home-0");
    EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);
}

TEST_F(StickerTest, NewStickersScatterAroundTheRootAndTheFreshOneIsReplacedAcrossButtons) {
    Open(0);
    for (int i = 0; i < 20; ++i) {
        PressSource(i % 2 ? "tree" : "road");
        const Vec3 p = gc->curPaintItem->GetNode()->Position();
        EXPECT_LE(std::fabs(p.x - 0), 0.25f + 1e-5f);
        EXPECT_LE(std::fabs(p.y + 1), 0.25f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);
    EXPECT_FALSE(gc->hasSave);
    // Pressing the fresh sticker keeps it: the next press adds a second one.
    PaintItem* kept = gc->curPaintItem.Get();
    pointer.ClickWorld(kept->GetNode()->Position().xy());
    EXPECT_FALSE(gc->curPaintItem);
    PressSource("tree");
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 2u);
}

// A press a little beside the fresh sticker grabs it, and a press anywhere else on the picture
// keeps it too: only source presses one after another flip through variants.
TEST_F(StickerTest, APressBesideOrOffTheFreshStickerKeepsItFromTheNextButtonPress) {
    Open(0);
    PressSource("tree");
    PaintItem* fresh = gc->curPaintItem.Get();
    ASSERT_NE(fresh, nullptr);
    Vec2 beside = fresh->GetNode()->Position().xy();
    while (fresh->collider->Contains(beside)) beside.x += 0.01f;
    beside.x += 0.12f;  // within the margin of 24 px of 1080 (0.22 world units)
    pointer.PressWorld(beside);
    EXPECT_TRUE(fresh->isClicked);
    pointer.Release();
    EXPECT_FALSE(gc->curPaintItem);
    PressSource("tree");
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 2u);
    // A miss on the background keeps the next fresh one as well.
    pointer.ClickWorld({-6, 2});
    EXPECT_FALSE(gc->curPaintItem);
    PressSource("tree");
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 3u);
}

// A press on a source button that leaves the strip upwards brings a sticker out under the
// finger, held by the same press; the fresh sticker of an earlier tap stays, and the release
// makes no second sticker.
TEST_F(StickerTest, ADragOutOfASourceButtonBringsANewStickerUnderTheFinger) {
    Open(0);
    PressSource("tree");
    PaintItem* fresh = gc->curPaintItem.Get();
    ASSERT_NE(fresh, nullptr);
    // The fixture's source buttons lie on one another; the last family's is on top.
    const Rect button = SourceButton("dog")->GetComponent<LayoutRect>()->ScreenRect();
    const Vec2 source{button.x + button.w / 2, button.y + button.h / 2};
    pointer.Press(source);
    pointer.MoveTo(source + Vec2(0, 20));  // still on the button: nothing yet
    EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);
    const Vec2 out = Camera::Main()->WorldToScreenPoint({3, 1, 0}).xy();
    pointer.MoveTo(out);
    pointer.MoveTo(out + Vec2(36, 0));
    Step();
    ASSERT_EQ(PaintItem::allPaintItems.size(), 2u);
    PaintItem* pulled = PaintItem::allPaintItems[0] == fresh ? PaintItem::allPaintItems[1]
                                                             : PaintItem::allPaintItems[0];
    EXPECT_EQ(pulled->paintItemButton.Get(), SourceButton("dog"));
    EXPECT_TRUE(pulled->isClicked);
    EXPECT_NEAR(pulled->GetNode()->Position().x, 3.5f, 0.05f);
    EXPECT_NEAR(pulled->GetNode()->Position().y, 1.0f, 0.05f);
    pointer.Release();
    Step();
    EXPECT_FALSE(pulled->isClicked);
    EXPECT_EQ(PaintItem::allPaintItems.size(), 2u);
    EXPECT_FALSE(fresh->GetNode()->IsDestroying());
    // A tap still works as before.
    PressSource("home");
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 3u);
}

// Pulled out where the picture does not reach (beside it), the sticker waits at the picture's
// edge and then comes under the finger as soon as the finger is over the picture.
TEST_F(StickerTest, AStickerPulledOutBesideThePictureComesUnderTheFingerOverThePicture) {
    Open(0);
    const Rect area = gc->pictureArea;
    const Rect button = SourceButton("dog")->GetComponent<LayoutRect>()->ScreenRect();
    const Vec2 source{button.x + button.w / 2, button.y + button.h / 2};
    pointer.Press(source);
    const Vec2 beside =
        Camera::Main()->WorldToScreenPoint({area.x - 1, area.y + area.h / 2, 0}).xy();
    pointer.MoveTo(beside);
    pointer.MoveTo(beside + Vec2(0, 10));
    Step();
    ASSERT_EQ(PaintItem::allPaintItems.size(), 1u);
    PaintItem* pulled = PaintItem::allPaintItems[0];
    EXPECT_NEAR(pulled->GetNode()->Position().x, area.x, 0.05f);
    const Vec3 inside{area.x + area.w / 2, area.y + area.h / 2, 0};
    pointer.MoveTo(Camera::Main()->WorldToScreenPoint(inside).xy());
    Step();
    EXPECT_NEAR(pulled->GetNode()->Position().x, inside.x, 0.05f);
    EXPECT_NEAR(pulled->GetNode()->Position().y, inside.y, 0.05f);
    pointer.Release();
}

TEST_F(StickerTest, UnknownSpriteIdIsLoggedAndMakesNothing) {
    Open(0);
    EXPECT_EQ(SourceButton("tree")->SetPaintItem(std::string("nope"), {}, 0, {}), nullptr);
    EXPECT_TRUE(Log::Has("No SpriteId: nope"));
    Step();
    EXPECT_TRUE(PaintItem::allPaintItems.empty());
}

TEST_F(StickerTest, CopyLandsAtTheDropPointWithLayerZeroAndBecomesTheSelection) {
    Open(0);
    PaintItem* original = Put("tree", {5, 3}, 4);
    Step();
    gc->SetSelectedPaintItem(original);
    gc->hasSave = true;
    Click(gc->copyButton);
    Step();
    ASSERT_EQ(PaintItem::allPaintItems.size(), 2u);
    PaintItem* copy = PaintItem::allPaintItems[1];
    EXPECT_EQ(copy->id, original->id);
    EXPECT_EQ(copy->offsetOrder, 0);
    EXPECT_LE(std::fabs(copy->GetNode()->Position().x), 0.25f + 1e-5f);
    EXPECT_LE(std::fabs(copy->GetNode()->Position().y + 1), 0.25f + 1e-5f);
    EXPECT_EQ(gc->curSelectPaintItem.Get(), copy);
    EXPECT_FALSE(gc->curPaintItem);
    EXPECT_FALSE(gc->hasSave) << "a copy is a change that leaving keeps";
    // The copied sticker shows the deselected look now.
    EXPECT_EQ(original->spriteRenderer->GetMaterial(), gc->doodleMaterial);
}

TEST_F(StickerTest, DeleteRemovesTheSelectionAndItsTag) {
    Open(1);
    PaintItem* p = Put("tree", {0, 0});
    Step();
    EXPECT_EQ(PaintItem::tagItemDic["Tree"].size(), 1u);
    gc->SetSelectedPaintItem(nullptr);
    Click(gc->deleatPaintItemButton);  // nothing selected: nothing happens
    Step();
    EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);
    gc->SetSelectedPaintItem(p);
    Click(gc->deleatPaintItemButton);
    Step();
    EXPECT_TRUE(PaintItem::allPaintItems.empty());
    EXPECT_TRUE(PaintItem::tagItemDic.count("Tree"));
    EXPECT_TRUE(PaintItem::tagItemDic["Tree"].empty());
    EXPECT_FALSE(gc->curSelectPaintItem);
}

TEST_F(StickerTest, MovingLeftFourTimesShiftsStickersAndDecorationsByTwo) {
    gc->sceneDataList[0]->staticItems = {StaticSpriteData{SpriteRef{"emoji:🌳"}, {3, 3, 0}, "Tree"}};
    Open(0);
    PaintItem* p = Put("home", {1, 0});
    Step();
    const int order = p->spriteRenderer->DrawOrder();
    for (int i = 0; i < 4; ++i) Click(gc->moveLeftButton);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, -1.0f);
    ASSERT_EQ(PaintItem::staticItems.size(), 1u);
    EXPECT_FLOAT_EQ(PaintItem::staticItems[0]->GetNode()->Position().x, 1.0f);
    EXPECT_EQ(gc->paintItemRootOffset, Vec3(-2, 0, 0));
    EXPECT_EQ(p->spriteRenderer->DrawOrder(), order);
    Click(gc->moveUpButton);
    Click(gc->moveUpButton);
    Click(gc->moveDownButton);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().y, 0.5f);
    // The picture moves on without limit, the sticker stops at the picture area's edge.
    for (int i = 0; i < 20; ++i) Click(gc->moveLeftButton);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, gc->pictureArea.x);
    EXPECT_FLOAT_EQ(PaintItem::staticItems[0]->GetNode()->Position().x, -9.0f);
}

// A narrower window moves the picture area's edge in; a sticker out past it comes back to it.
TEST_F(StickerTest, AResizedWindowBringsStickersBackIntoThePictureArea) {
    Open(0);
    PaintItem* p = Put("home", {8, 0});
    Step();
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, 8);
    SDL_SetWindowSize(Runtime::Get().Window(), 1024, 768);
    Step(2);
    EXPECT_NEAR(gc->pictureArea.x + gc->pictureArea.w, 6.667f - GameControl::pictureInset, 0.01f);
    EXPECT_FLOAT_EQ(p->GetNode()->Position().x, gc->pictureArea.x + gc->pictureArea.w);
    EXPECT_NEAR(p->GetNode()->Position().y, 0, 1e-4f);
}

// After a move the stickers are sorted by the rule of the first frame, as a reload sorts
// them: a sticker placed afterwards, higher up, goes behind one that was moved below it.
TEST_F(StickerTest, MovingThePictureSortsItsStickersAsAReloadWould) {
    gc->sceneDataList[0]->staticItems = {StaticSpriteData{SpriteRef{"emoji:🌳"}, {3, 1, 0}, "Tree"}};
    Open(0);
    PaintItem* moved = Put("home", {0, 0});
    PaintItem* raised = Put("tree", {-2, 0.2f}, 1);
    Step();
    Click(gc->moveDownButton);
    Click(gc->moveDownButton);
    Click(gc->moveUpButton);
    PaintItem* later = Put("stop", {0.5f, -0.3f});
    Step();
    EXPECT_GT(moved->spriteRenderer->DrawOrder(), later->spriteRenderer->DrawOrder());
    std::vector<PaintItem*> all = PaintItem::allPaintItems;
    all.insert(all.end(), PaintItem::staticItems.begin(), PaintItem::staticItems.end());
    ASSERT_EQ(all.size(), 4u);
    for (PaintItem* p : all)
        EXPECT_EQ(p->spriteRenderer->DrawOrder(),
                  DrawOrderFor(p->GetNode()->Position().y, p->offsetOrder))
            << p->GetNode()->Name();
    EXPECT_EQ(raised->spriteRenderer->DrawOrder(), 130);
}

TEST_F(StickerTest, LayerPressesShowTheLabelsUntil175SecondsAfterTheLastOne) {
    Open(0);
    PaintItem* p = Put("home", {0, 0});
    Put("tree", {2, 0});
    Step();
    StepSeconds(2);  // past the first 1.75 s of game time
    gc->SetSelectedPaintItem(p);
    for (int i = 0; i < 3; ++i) {
        Click(gc->layerUpButton);
        EXPECT_TRUE(p->orderTextObj->ActiveInHierarchy());
        EXPECT_TRUE(gc->IsTaskRunning("ShowAllOrder"));
        if (i < 2) StepSeconds(1.0 - 2.0 / 60);  // the click took two frames
    }
    EXPECT_EQ(p->offsetOrder, 3);
    // They stand for a second, then fade.
    auto* fade = gc->orderTextRoot->GetComponent<GroupFade>();
    ASSERT_NE(fade, nullptr);
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    StepSeconds(0.7);
    EXPECT_TRUE(p->orderTextObj->ActiveInHierarchy());
    EXPECT_GT(fade->Alpha(), 0.0f);
    EXPECT_LT(fade->Alpha(), 0.5f);
    StepSeconds(0.25);
    EXPECT_FALSE(p->orderTextObj->ActiveSelf());
    EXPECT_FALSE(gc->orderTextRoot->ActiveSelf()) << "hidden labels are passed over at one node";
    EXPECT_FALSE(PaintItem::isShowOrdering);
    EXPECT_FALSE(gc->IsTaskRunning("ShowAllOrder"));
}

TEST_F(StickerTest, LayerDownWithoutSelectionOnlyShowsLabels) {
    Open(0);
    PaintItem* p = Put("home", {0, 0});
    Step();
    StepSeconds(2);
    gc->SetSelectedPaintItem(nullptr);
    Click(gc->layerDownButton);
    EXPECT_EQ(p->offsetOrder, 0);
    EXPECT_TRUE(p->orderTextObj->ActiveInHierarchy());
    // A press on the background hides them at once.
    pointer.ClickWorld({-5, 3});
    EXPECT_FALSE(p->orderTextObj->ActiveSelf());
}

TEST_F(StickerTest, LabelsShowLayerOffsetsBesideTheirStickersAndFollowThem) {
    Open(0);
    PaintItem* p = Put("home", {2, 1});
    Step();
    StepSeconds(2);
    Click(gc->layerDownButton);
    auto labelCentre = [&] {
        const Rect r = p->orderTextObj->GetComponent<LayoutRect>()->ScreenRect();
        return Vec2(r.x + r.w / 2, r.y + r.h / 2);
    };
    // The badge's centre is on the sticker's upper right corner.
    auto stickerScreen = [&] {
        const Rect b = p->spriteRenderer->sprite.LocalBounds();
        const Vec3 s = p->GetNode()->LocalScale();
        return Camera::Main()
            ->WorldToScreenPoint(p->GetNode()->Position() +
                                 Vec3((b.x + b.w) * s.x, (b.y + b.h) * s.y, 0))
            .xy();
    };
    EXPECT_EQ(p->orderText->Text(), "-1");
    EXPECT_NEAR(labelCentre().x, stickerScreen().x, 1.0f);
    EXPECT_NEAR(labelCentre().y, stickerScreen().y, 1.0f);
    // While the labels are up, a dragged sticker takes its label along.
    pointer.PressWorld({2, 1});
    pointer.MoveToWorld({-1, -2});
    pointer.MoveToWorld({-1, -2});
    pointer.Release();
    StepSeconds(0.4);  // the press's punch of the sticker's scale is over
    EXPECT_NEAR(labelCentre().x, stickerScreen().x, 1.0f);
    EXPECT_NEAR(labelCentre().y, stickerScreen().y, 1.0f);
    // Deleting it takes the label away at once; the other labels stay.
    PaintItem* other = Put("tree", {4, 1});
    Step();
    Click(gc->layerUpButton);
    EXPECT_TRUE(other->orderTextObj->ActiveSelf());
    Handle<Node> label(p->orderTextObj.Get());
    gc->SetSelectedPaintItem(p);
    Click(gc->deleatPaintItemButton);
    EXPECT_FALSE(label);
    EXPECT_TRUE(other->orderTextObj->ActiveSelf());
}

TEST_F(StickerTest, BackgroundPressClearsTheSelection) {
    Open(0);
    PaintItem* p = Put("home", {0, 0});
    Step();
    pointer.ClickWorld({0, 0});
    EXPECT_EQ(gc->curSelectPaintItem.Get(), p);
    pointer.ClickWorld({-5, 3});
    EXPECT_FALSE(gc->curSelectPaintItem);
    EXPECT_EQ(p->spriteRenderer->GetMaterial(), gc->doodleMaterial);
}

TEST_F(StickerTest, AFreeSceneWithoutTextHasNoDescriptionButton) {
    Node* button = gc->sceneDesButton->GetNode();
    Open(4);
    EXPECT_FALSE(button->ActiveSelf());
    gc->sceneDataList[4]->sceneDes = "画什么都可以";
    Open(4);
    EXPECT_TRUE(button->ActiveSelf());
    gc->sceneDataList[4]->sceneDes.clear();
    Open(0);  // a task scene always has its card
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(StickerTest, RestartReloadsAtOnceWithoutStickersAndAsksWithThem) {
    gc->sceneDataList[0]->staticItems = {StaticSpriteData{SpriteRef{"emoji:🌳"}, {3, 3, 0}, ""}};
    Open(0);
    Click(gc->restartPaintButton);
    Step();
    EXPECT_EQ(OpenTips(), 0u);
    Put("home", {0, 0});
    Step();
    Click(gc->restartPaintButton);
    ASSERT_EQ(OpenTips(), 1u);
    Answer("No");
    Step();
    EXPECT_EQ(OpenTips(), 0u);
    EXPECT_EQ(PaintItem::allPaintItems.size(), 1u);
    Click(gc->restartPaintButton);
    Answer("Yes");
    Step();
    EXPECT_TRUE(PaintItem::allPaintItems.empty());
    EXPECT_EQ(PaintItem::staticItems.size(), 1u);
}

TEST_F(StickerTest, BackLeavesAtOnceAndKeepsAnUnsavedPictureWithoutAsking) {
    Open(0);
    Click(gc->backButton);
    Step();
    EXPECT_EQ(OpenTips(), 0u);
    EXPECT_TRUE(startPanel->ActiveSelf());
    EXPECT_FALSE(gamePanel->ActiveSelf());

    Open(0);
    PressSource("home");
    Click(gc->backButton);
    Step(2);  // the thumbnail first
    EXPECT_EQ(OpenTips(), 0u);
    EXPECT_TRUE(startPanel->ActiveSelf());
    EXPECT_FALSE(gamePanel->ActiveSelf());
    EXPECT_TRUE(gc->curPaintSceneData.paintItemsData.empty());
    EXPECT_EQ(GameDataManager::paintSceneDataList.at(0).paintItemsData.size(), 1u);
}

TEST_F(StickerTest, NextSceneKeepsAnUnsavedPictureAndGoesOnWithoutAsking) {
    Open(0);
    Click(gc->completedButton);
    Step();
    EXPECT_EQ(gc->curSceneIndex, 1);
    EXPECT_EQ(OpenTips(), 0u);

    PressSource("home");
    Click(gc->completedButton);
    Step(2);  // the thumbnail first
    EXPECT_EQ(OpenTips(), 0u);
    EXPECT_EQ(gc->curSceneIndex, 2);
    EXPECT_TRUE(PaintItem::allPaintItems.empty());
    EXPECT_EQ(GameDataManager::paintSceneDataList.at(1).paintItemsData.size(), 1u);
}

TEST_F(StickerTest, AnimalsHopAlongTheCurveAndTurn) {
    gc->animalMoveCave = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    Open(3);
    Random::Seed(3);
    PaintItem* dog = Put("dog", {0, 0});
    Step();
    ASSERT_TRUE(dog->IsTaskRunning("DoAnimalAction"));
    const bool flip = dog->spriteRenderer->FlipX();
    float highest = 0;
    bool jumped = false, turned = false;
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        highest = std::max(highest, dog->GetNode()->Position().y);
        jumped = jumped || dog->IsTaskRunning("DoJumpAnim");
        turned = turned || dog->spriteRenderer->FlipX() != flip;
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(turned);
    EXPECT_GT(highest, 0.1f);
    // Paused, the animal stands still.
    GameTools::GamePause("Test");
    const Vec3 at = dog->GetNode()->Position();
    const bool facing = dog->spriteRenderer->FlipX();
    StepSeconds(10);
    EXPECT_EQ(dog->GetNode()->Position(), at);
    EXPECT_EQ(dog->spriteRenderer->FlipX(), facing);
    GameTools::GameResume("Test");
}

// Frames of uneven length, as a busy machine gives them, must not make animals creep: every
// jump ends at the height it began at, a save mid-jump stores that height, and a jump near the
// edge stays inside the picture area.
TEST_F(StickerTest, AnimalsEndEveryJumpWhereTheyBeganWhateverTheFrameTimes) {
    gc->paintItemRoot->SetPosition({0, 0, 0});
    gc->animalMoveCave = Curve({{0, 0, 0, 6}, {0.25f, 1, 0, 0}, {0.75f, -1, 0, 0}, {1, 0, 6, 0}});
    Open(3);
    Random::Seed(7);
    PaintItem* dog = Put("dog", {0, 0.5f});
    PaintItem* edge = Put("dog", {2, gc->pictureArea.y + gc->pictureArea.h - 0.05f});
    Step();
    std::mt19937 frames(11);
    std::uniform_real_distribution<double> dt(1.0 / 144, 1.0 / 15);
    int jumps = 0, savedMidJump = 0;
    bool wasJumping = false;
    float highest = 0, edgeHighest = 0;
    double lastTouch = 0;
    for (double t = 0; t < 7 * 60;) {
        // A child at play touches the screen now and then, so the animals never rest.
        if (t - lastTouch > 20) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_LSHIFT;
            SDL_PushEvent(&key);
            lastTouch = t;
        }
        const double step = dt(frames);
        Step(1, step);
        t += step;
        const float y = dog->GetNode()->Position().y;
        const bool jumping = dog->IsTaskRunning("DoJumpAnim");
        highest = std::max(highest, y);
        edgeHighest = std::max(edgeHighest, edge->GetNode()->Position().y);
        if (!jumping) {
            ASSERT_EQ(y, 0.5f) << "after " << t << " s";
        }
        if (jumping && y > 0.6f && savedMidJump < 3) {
            ++savedMidJump;
            gc->curPaintSceneData.paintItemsData.clear();
            dog->SavePosition();
            EXPECT_EQ(gc->curPaintSceneData.paintItemsData.at(0).itemPosition.y, 0.5f);
            EXPECT_EQ(dog->spriteRenderer->DrawOrder(), DrawOrderFor(0.5f, 0));
        }
        jumps += jumping && !wasJumping;
        wasJumping = jumping;
    }
    EXPECT_GT(jumps, 50);
    EXPECT_GT(highest, 0.7f);
    EXPECT_EQ(savedMidJump, 3);
    EXPECT_GT(edgeHighest, gc->pictureArea.y + gc->pictureArea.h - 0.05f);
    EXPECT_LE(edgeHighest, gc->pictureArea.y + gc->pictureArea.h);
}

}  // namespace
}  // namespace app
