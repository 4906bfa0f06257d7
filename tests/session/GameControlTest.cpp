/*
 * Runs the main scene through GameControl: the chooser and its thumbnails, opening and changing
 * scenes, the description card, captures and the background. Each test prepares files or saved
 * records where it needs them, starts the scene, then sets the current index and loads it. Results
 * are read from the node tree, the log and the saved game data. A frame has to pass after a load
 * before nodes are counted, since the old scene's nodes go at the end of the frame.
 */
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/StoryOrder.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureWidget.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "support/ChooserEntries.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "ui/TagManager.h"

namespace app {
namespace {

class GameControlTest : public test::TestRuntime {
  protected:
    // Only the saved records are cleared here. The scene is not loaded yet, because some tests
    // must first write thumbnails for the chooser to find.
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
    }
    // The step after loading gives the scene its first frame, so the chooser is filled when a test
    // looks at it.
    void StartMainScene() {
        scene_ = LoadScene("scenes/MainScene.scene.json");
        ASSERT_TRUE(scene_);
        control_ = GameControl::Instance.Get();
        ASSERT_TRUE(control_);
        Step();
    }
    Node* At(const std::string& path) const { return scene_->Find(path); }
    Node* Strip() const { return At("Canvas/GamePanel/Strip/Scroll/Content"); }
    Node* Decorations() const { return At("World/StaticItems"); }
    Node* Chooser() const { return At("Canvas/StartPanel/Chooser/Content"); }
    // False for a path that finds nothing as well as for a hidden node.
    bool Shown(const std::string& path) const { return At(path) && At(path)->ActiveInHierarchy(); }
    // A missing node or label gives a marker text, so a comparison fails with a readable message
    // and no null is followed.
    static std::string LabelText(Node* n) {
        const RichTextLabel* l = n ? n->GetComponent<RichTextLabel>() : nullptr;
        return l ? l->Text() : "<no label>";
    }
    // Loads a scene through the controller and lets the end of the frame tear the old one down.
    void Open(int index) {
        // Set before the load, which opens the scene this index names.
        control_->curSceneIndex = index;
        control_->LoadCurScene();
        Step();
    }

    // Both stay null until StartMainScene; the path helpers go through scene_, so they need it to
    // have run.
    Scene* scene_ = nullptr;
    GameControl* control_ = nullptr;
};

TEST_F(GameControlTest, ChooserListsEverySceneWithItsTitleAndLogsMissingThumbnails) {
    StartMainScene();
    const auto& scenes = control_->sceneDataList;
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_TRUE(Log::Has("picturePath: " + control_->picturePath));
    EXPECT_TRUE(control_->picturePath.ends_with("/"));
    // The empty part adds a closing separator. Paths compare element by element, so DataDir()
    // without it would not equal a path that ends in a slash.
    EXPECT_EQ(std::filesystem::path(control_->picturePath), DataDir() / "");
    ASSERT_EQ(Chooser()->ChildCount(), scenes.size());
    // The story's scenes come first, in story order; every scene has one entry.
    const std::vector<int> order =
        ChooserOrder(control_->storyOrder, static_cast<int>(scenes.size()));
    // Checked before the loop, which reads order[k] for each scene.
    ASSERT_EQ(order.size(), scenes.size());
    for (size_t k = 0; k < scenes.size(); ++k) {
        // k is the place in the chooser and i the scene's index in the catalogue. If the order
        // began 2, 0, the first entry would carry the title of scene 2, and its thumbnail would be
        // 2.png, not 0.png.
        const size_t i = static_cast<size_t>(order[k]);
        EXPECT_EQ(LabelText(Chooser()->Child(k)->Find("Title")), scenes[i]->sceneName);
        const std::string path = control_->picturePath + "SceneImage/" + std::to_string(i) + ".png";
        EXPECT_TRUE(Log::Has("No Image: " + std::to_string(i) + " : " + path)) << i;
    }
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
}

TEST_F(GameControlTest, ChooserShowsASavedThumbnailAndEveryEntryOpensItsScene) {
    // Written before the main scene starts, since the chooser looks for its thumbnails while it is
    // being built.
    std::filesystem::create_directories(DataDir() / "SceneImage");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (DataDir() / "SceneImage" / "1.png").c_str()), 0);
    SDL_FreeSurface(picture);
    StartMainScene();
    // The space and colon after the 1 keep a line about scene 10 from matching.
    EXPECT_FALSE(Log::Contains("No Image: 1 :"));
    const TextureWidget* thumb =
        test::ChooserEntryOf(Chooser(), *control_, 1)->GetComponentInChildren<TextureWidget>(true);
    ASSERT_TRUE(thumb);
    // The width of the picture saved above, which shows that the entry has this file and not some
    // other texture.
    EXPECT_EQ(thumb->GetTexture().Width(), 64);

    // Entry 0 has no thumbnail and still opens scene 0.
    test::ChooserEntryOf(Chooser(), *control_, 0)->GetComponent<PushButton>()->onClick.Invoke();
    Step();
    EXPECT_EQ(control_->curSceneIndex, 0);
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    // The strip holds one button for each sticker family of the opened scene.
    EXPECT_EQ(Strip()->ChildCount(), control_->sceneDataList[0]->paintItemDatas.size());
    EXPECT_EQ(LabelText(At("Canvas/GamePanel/SceneName")), control_->sceneDataList[0]->sceneName);
}

TEST_F(GameControlTest, AThumbnailThatCannotBeReadIsLoggedAndTheEntryStillWorks) {
    // A directory named like the picture: the path exists, but no image can be loaded from it.
    std::filesystem::create_directories(DataDir() / "SceneImage" / "2.png");  // not a readable file
    StartMainScene();
    const std::string noImage = "No Image: 2 : " + control_->picturePath + "SceneImage/2.png";
    const auto lines = Log::InfoLines();
    const auto at = std::find(lines.begin(), lines.end(), noImage);
    ASSERT_NE(at, lines.end());
    // The line before this one is read next, so the match must not be the first line of the log.
    ASSERT_NE(at, lines.begin());
    EXPECT_NE((at - 1)->find("2.png"), std::string::npos)
        << "the error's message comes first: " << *(at - 1);
    Node* entry = test::ChooserEntryOf(Chooser(), *control_, 2);
    EXPECT_EQ(LabelText(entry->Find("Title")), control_->sceneDataList[2]->sceneName);
    // An entry without its picture must still open its scene.
    entry->GetComponent<PushButton>()->onClick.Invoke();
    Step();
    EXPECT_EQ(control_->curSceneIndex, 2);
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
}

TEST_F(GameControlTest, NextSceneWalksACatalogueOfThreeThenGoesBackToTheChooser) {
    StartMainScene();
    // Cut to three so that scene 2 is the last one and the end is reached in two moves. The
    // chooser is already built and keeps its entries.
    control_->sceneDataList.resize(3);
    Open(0);
    for (int expected : {1, 2}) {
        control_->NextScene();
        Step();
        EXPECT_EQ(control_->curSceneIndex, expected);
        EXPECT_EQ(LabelText(At("Canvas/GamePanel/SceneName")),
                  control_->sceneDataList[expected]->sceneName);
    }
    // After the last scene, the next-scene button leads back to the chooser.
    Log::ClearLines();
    // The log was emptied just before, so an error found below can only come from moving past the
    // last scene.
    control_->NextScene();
    Step();
    EXPECT_TRUE(Log::ErrorLines().empty());
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
}

TEST_F(GameControlTest, EachLoadReplacesTheButtonsAndDecorationsOfTheSceneBefore) {
    StartMainScene();
    // Scene 1 comes twice, after different scenes: stickers or scenery left from an earlier load
    // would make the counts too high.
    for (int index : {0, 1, 3, 1}) {
        Open(index);
        const SceneData& s = *control_->sceneDataList[static_cast<size_t>(index)];
        ASSERT_EQ(Strip()->ChildCount(), s.paintItemDatas.size()) << index;
        ASSERT_EQ(Decorations()->ChildCount(), s.staticItems.size()) << index;
        for (size_t i = 0; i < s.staticItems.size(); ++i) {
            // Without a saved record the offset is zero, so each decoration lies exactly where its
            // data puts it.
            EXPECT_EQ(Decorations()->Child(i)->Position(), s.staticItems[i].position) << index;
            EXPECT_EQ(Decorations()->Child(i)->Name(), s.staticItems[i].sprite.Name());
        }
        EXPECT_FALSE(control_->curPaintItem);
        EXPECT_FALSE(control_->curSelectPaintItem);
        EXPECT_TRUE(control_->hasSave);
        EXPECT_EQ(control_->paintItemRootOffset, Vec3{});
    }
    // Opening a scene, even several times, must not create a progress record by itself.
    EXPECT_TRUE(GameDataManager::paintSceneDataList.empty())
        << "no record until the first progress save";
}

TEST_F(GameControlTest, ASavedOffsetShiftsTheDecorations) {
    StartMainScene();
    // Only the index and the offset are filled in; the record has no stickers, so any shift seen
    // comes from the offset.
    PaintSceneData saved{.sceneIndex = 0, .offset = {0.5f, 0, 0}};
    GameDataManager::paintSceneDataList[0] = saved;
    GameDataManager::SavePaintSceneData();
    GameDataManager::paintSceneDataList.clear();  // LoadScene reads them back from the store
    Open(0);
    EXPECT_EQ(control_->paintItemRootOffset, (Vec3{0.5f, 0, 0}));
    const SceneData& s = *control_->sceneDataList[0];
    ASSERT_FALSE(s.staticItems.empty());
    // The offset is added to the position in the data: a decoration at x = 2 would stand at 2.5.
    EXPECT_EQ(Decorations()->Child(0)->Position(), (s.staticItems[0].position + Vec3{0.5f, 0, 0}));
    EXPECT_EQ(control_->curPaintSceneData.sceneIndex, 0);
}

// Opens scene 1 three times, twice unfinished and once with finished progress in the store, and
// then a free scene twice. The card depends on whether the task is done, not on whether it was
// shown before.
TEST_F(GameControlTest, DescriptionShowsAtEachOpeningOfATaskUntilDoneAndNeverForAFreeScene) {
    StartMainScene();
    const auto& scenes = control_->sceneDataList;
    // The free scene is found by its flag, so the test does not depend on its place in the
    // catalogue.
    const auto free =
        std::find_if(scenes.begin(), scenes.end(), [](const auto& s) { return s->isFreedom; });
    ASSERT_NE(free, scenes.end());
    const int freeIndex = static_cast<int>(free - scenes.begin());

    Open(1);
    EXPECT_TRUE(Shown("Canvas/GamePanel/SceneDesPanel"));
    const std::string text = LabelText(At("Canvas/GamePanel/SceneDesPanel/Card/SceneDes"));
    // The data writes a break as a backslash and an n; the label must hold a real line break and
    // no trace of the two characters.
    EXPECT_NE(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(text.find("\\n"), std::string::npos) << text;
    EXPECT_EQ(GameDataManager::guide.showSceneDes, std::vector<int>{1});
    Open(1);
    EXPECT_TRUE(Shown("Canvas/GamePanel/SceneDesPanel"));  // not done yet: it comes back
    // The second opening shows the card again but does not add the scene to the list a second
    // time.
    EXPECT_EQ(GameDataManager::guide.showSceneDes, std::vector<int>{1});

    // Saved progress that meets the goals of scene 1: 13 trees and a key beside one of them.
    const SceneData& wood = *scenes[1];
    PaintSceneData done{.sceneIndex = 1};
    for (const PaintItemData& f : wood.paintItemDatas)
        for (const SpriteData& v : f.spriteDatas) {
            // Each variant tagged Tree is saved 13 times, at x = -3, -2.7 and so on up to 0.6, all
            // at y = 1. The key's single copy has i = 0 and so lies on the first tree, at distance
            // 0 and well within the limit of 2.
            const int copies = v.tag == "Tree" ? 13 : v.tag == "Key" ? 1 : 0;
            for (int i = 0; i < copies; ++i)
                done.paintItemsData.push_back(
                    {f.buttonId, v.spriteId, {static_cast<float>(i) * 0.3f - 3, 1, 0}});
        }
    GameDataManager::paintSceneDataList[1] = done;
    // Written to the store before the scene is opened, as the load reads the progress from there.
    GameDataManager::SavePaintSceneData();
    Open(1);
    EXPECT_FALSE(Shown("Canvas/GamePanel/SceneDesPanel"));
    // The check runs on a later frame than the load, so its indicator needs these steps.
    Step(2);
    EXPECT_TRUE(Shown("Canvas/GamePanel/Complete"));  // the record and the check agree

    for (int i = 0; i < 2; ++i) {
        Open(freeIndex);
        EXPECT_FALSE(Shown("Canvas/GamePanel/SceneDesPanel"));
        EXPECT_FALSE(Shown("Canvas/GamePanel/Complete"));
        EXPECT_FALSE(Shown("Canvas/GamePanel/UnComplete"));
    }
    // The free scene was opened twice and still has no entry in the list.
    EXPECT_EQ(GameDataManager::guide.showSceneDes, std::vector<int>{1});
}

TEST_F(GameControlTest, EveryCapturePausesTheGameUntilItIsTaken) {
    StartMainScene();
    ASSERT_TRUE(control_->screenshotService);
    EXPECT_EQ(control_->picturePath, control_->screenshotService->FolderPath());
    // The pause must begin within this call, before any frame passes; the step below then takes
    // the picture and ends the pause.
    control_->screenshotService->CaptureKept();
    EXPECT_TRUE(Log::Has("CaptureBegin"));
    EXPECT_TRUE(GameTools::IsPause());
    Step();
    EXPECT_TRUE(Log::Has("CaptureEnd"));
    EXPECT_FALSE(GameTools::IsPause());
}

TEST_F(GameControlTest, TheInterfaceRootCarriesTheCanvasRootTag) {
    StartMainScene();
    const auto tagged = scene_->FindAllWithTag(TagManager::CanvasRoot);
    // Exactly one node may carry the tag, or a search by tag could give something other than the
    // canvas.
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0], At("Canvas"));
}

// Every shipped background covers a 16:9 view at its own size; a view wider and taller than
// the picture (a camera showing twice as much) grows it evenly until it covers.
TEST_F(GameControlTest, TheBackgroundCoversTheViewKeepingItsAspect) {
    StartMainScene();
    Node* background = At("World/Background");
    ASSERT_NE(background, nullptr);
    for (int i = 0; i < static_cast<int>(control_->sceneDataList.size()); ++i) {
        Open(i);
        // A scale of exactly 1 means the picture is drawn at its own size, neither enlarged nor
        // shrunk to fit.
        EXPECT_EQ(background->LocalScale(), Vec3(1, 1, 1)) << "scene " << i;
    }
    // The background is fitted again on the next frame, without the scene being reloaded.
    Camera::Main()->SetOrthographicSize(10);
    Step();
    const Vec3 scale = background->LocalScale();
    EXPECT_GT(scale.x, 1);
    // Equal factors keep the picture's proportions; stretching each side to fit would also cover
    // the view but distort it.
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    // These bounds are in the picture's own units, before scaling. A left edge at -8 with scale 2
    // and the node at x = 0 reaches -16 in the world, and that is what must lie at or beyond the
    // view's edge.
    const Rect b = background->GetComponent<SpriteView>()->sprite.LocalBounds();
    const Rect v = Camera::Main()->WorldView();
    const Vec3 at = background->Position();
    // The small tolerance allows for float rounding where a picture edge meets the view's edge
    // exactly.
    EXPECT_LE(at.x + b.x * scale.x, v.x + 1e-3f);
    EXPECT_GE(at.x + (b.x + b.w) * scale.x, v.x + v.w - 1e-3f);
    EXPECT_LE(at.y + b.y * scale.y, v.y + 1e-3f);
    EXPECT_GE(at.y + (b.y + b.h) * scale.y, v.y + v.h - 1e-3f);
}

}  // namespace
}  // namespace app
