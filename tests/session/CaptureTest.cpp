// Pictures and progress saving on the main scene: the save button's record, save file and
// thumbnail (and what a fresh start finds of them), the picture button with its preview panel,
// and the failures that must not look like success.
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureWidget.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/MainSceneFixture.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "support/ChooserEntries.h"
#include "support/OpenedAddresses.h"
#include "support/ParentGateDriver.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// Drives the main scene through its real buttons and reads the outcome from the tips, the log and
// the files. Each test has to call StartMainScene() and open a scene before it uses the helpers,
// since PlaceTwo() works on the current scene.
class CaptureTest : public test::MainSceneFixture {
  protected:
    bool PanelShown() const { return At("Canvas/CapturePanel")->ActiveInHierarchy(); }
    // The step after the click lets a frame pass before the caller looks at the result. A failed
    // assertion here leaves only this helper; the test itself goes on.
    void Press(const std::string& path) {
        ASSERT_TRUE(pointer_.ClickButton(path)) << path;
        Step();
    }
    // Two stickers of families whose variants stand still (animals hop away from their place).
    std::vector<PaintItem*> PlaceTwo() {
        // Takes the first two suitable families of the scene. A scene with fewer gives a shorter
        // list, so the size is worth checking before both are used.
        std::vector<PaintItem*> placed;
        const SceneData& scene = *gc_->sceneDataList[static_cast<size_t>(gc_->curSceneIndex)];
        for (const PaintItemData& family : scene.paintItemDatas) {
            if (family.spriteDatas.empty() || family.spriteDatas[0].isAnimal) continue;
            // The place follows from the number already placed: the first goes to x = -2 with
            // order 1, the second to x = 1 with order 2, both at y = -1.5.
            const Vec3 at(-2.0f + 3.0f * static_cast<float>(placed.size()), -1.5f, 0);
            placed.push_back(gc_->buttons.at(family.buttonId)
                                 ->SetPaintItem(family.spriteDatas[0].spriteId, at,
                                                static_cast<int>(placed.size()) + 1, {}));
            if (placed.size() == 2) break;
        }
        Step();
        return placed;
    }
    // The save button writes on a thread of its own: frames (in real time) until it reports.
    static std::vector<fs::path> FilesIn(const fs::path& folder) {
        // A folder that does not exist gives an empty list, the same as an empty folder, so
        // "nothing written" can be checked without creating it. The order of the entries is not
        // defined.
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
        return files;
    }
    // Counts the lines that contain the text at any position, not just at the start.
    static int LinesStartingWith(const std::string& prefix) {
        const auto& lines = Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return std::string_view(l).find(prefix) != std::string_view::npos;
        }));
    }
};

TEST_F(CaptureTest, SaveStoresTheSceneAndItsThumbnailAndAFreshStartFindsBoth) {
    StartMainScene();
    Open(2);
    const auto placed = PlaceTwo();
    ASSERT_EQ(placed.size(), 2u);
    gc_->SetSelectedPaintItem(placed[0]);
    Press("Canvas/GamePanel/MoveUp");
    Press("Canvas/GamePanel/MoveUp");
    // Cleared by hand so that the true expected below can only come from this save.
    gc_->hasSave = false;
    Press("Canvas/GamePanel/Save");
    FinishSave();

    EXPECT_TRUE(TipShown("当前进度已存储"));
    EXPECT_TRUE(gc_->hasSave);
    EXPECT_FALSE(gc_->curSelectPaintItem) << "the thumbnail shows no highlight";
    EXPECT_TRUE(Log::Has("ScreenShotPath: " + gc_->picturePath));
    // A copy, not a reference: it is compared again after the second StartMainScene(), when the
    // list has been loaded anew.
    const PaintSceneData saved = GameDataManager::paintSceneDataList.at(2);
    EXPECT_EQ(saved.sceneIndex, 2);
    // Two presses moved the picture up by 1 in all. The stickers placed at y = -1.5 are therefore
    // saved at -0.5, with the shift already in their positions and also kept as the offset.
    EXPECT_EQ(saved.offset, Vec3(0, 1, 0));
    ASSERT_EQ(saved.paintItemsData.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(saved.paintItemsData[i].buttonId, placed[i]->paintItemButton->buttonId);
        EXPECT_EQ(saved.paintItemsData[i].spriteId, placed[i]->id);
        EXPECT_EQ(saved.paintItemsData[i].order, static_cast<int>(i) + 1);
        const Vec3 at = saved.paintItemsData[i].itemPosition;
        EXPECT_NEAR(at.x, -2.0f + 3.0f * static_cast<float>(i), 1e-4);
        EXPECT_NEAR(at.y, -0.5f, 1e-4) << "the position includes the shift";
    }
    Step();
    EXPECT_FALSE(PanelShown()) << "a thumbnail opens no preview";

    // The thumbnail is written beside the frames; Back, pressed at once, leaves without a new
    // save as soon as it is on disk, and the chooser shows it.
    Log::ClearLines();
    Press("Canvas/GamePanel/Back");
    // Back waits for the thumbnail, which is written beside the frames, so real time has to pass
    // as well. The loop ends as soon as the start panel shows, and gives up after 1000 rounds of
    // at least 2 ms each.
    for (int i = 0; i < 1000 && !At("Canvas/StartPanel")->ActiveInHierarchy(); ++i) {
        SDL_Delay(2);
        Step();
    }
    EXPECT_TRUE(At("Canvas/StartPanel")->ActiveInHierarchy());
    // The log was cleared before Back was pressed, so a count of 0 means that leaving did not
    // write the save a second time.
    EXPECT_EQ(LinesStartingWith("StoreCachedFile"), 0);
    EXPECT_FALSE(Log::Contains("No Image: 2 :"));
    const fs::path thumb = DataDir() / "SceneImage" / "2.png";
    ASSERT_TRUE(fs::exists(thumb));
    // The path is joined as plain text, so picturePath has to end with a separator.
    EXPECT_EQ(gc_->picturePath + "SceneImage/2.png", thumb.string());
    SDL_Surface* png = IMG_Load(thumb.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // Kept for after the restart, where the chooser's texture must have the width of the picture
    // on disk.
    const int width = png->w;
    SDL_FreeSurface(png);
    EXPECT_TRUE(TipTexts().size() <= 1u);

    // The program starts again on the same folder.
    StartMainScene();
    EXPECT_FALSE(Log::Contains("No Image: 2 :"));
    Node* entry =
        test::ChooserEntryOf(At("Canvas/StartPanel/Chooser/Content"), *GameControl::Instance, 2);
    const TextureWidget* shown = entry->GetComponentInChildren<TextureWidget>(true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetTexture().Width(), width);
    Open(2);
    ASSERT_EQ(PaintItem::allPaintItems.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const PaintItem* back = PaintItem::allPaintItems[i];
        EXPECT_EQ(back->id, saved.paintItemsData[i].spriteId);
        EXPECT_EQ(back->offsetOrder, static_cast<int>(i) + 1);
        // The saved position already includes the shift, so loading must not add the offset again:
        // the stickers come back at y = -0.5, not at 0.5.
        EXPECT_EQ(back->GetNode()->Position(), saved.paintItemsData[i].itemPosition);
    }
    EXPECT_EQ(gc_->paintItemRootOffset, Vec3(0, 1, 0));
}

TEST_F(CaptureTest, ASaveWithoutStickersKeepsTheOffsetAndReplacesTheThumbnail) {
    StartMainScene();
    Open(0);
    fs::create_directories(DataDir() / "SceneImage");
    // Three letters are no image, so a successful IMG_Load() below proves that the file was
    // replaced and not merely left in place.
    std::ofstream(DataDir() / "SceneImage" / "0.png") << "old";
    gc_->MoveAllItemButton({-0.5f, 0, 0});
    gc_->SaveSceneData(false);
    Step(2);
    // Passing false saves without a tip; the record and the thumbnail are still made.
    EXPECT_FALSE(TipShown("当前进度已存储"));
    const PaintSceneData& saved = GameDataManager::paintSceneDataList.at(0);
    EXPECT_TRUE(saved.paintItemsData.empty());
    EXPECT_EQ(saved.offset, Vec3(-0.5f, 0, 0));
    SDL_Surface* png = IMG_Load((DataDir() / "SceneImage" / "0.png").c_str());
    ASSERT_TRUE(png) << "the old thumbnail was replaced by a real picture";
    SDL_FreeSurface(png);
}

// No frame passes between the two saves. The record must follow the second one, with the sticker
// at (1, 1), while the thumbnail asked for by the first is still pending and serves both.
TEST_F(CaptureTest, TwoSavesInOneFrameBothStoreAndTakeOneThumbnail) {
    StartMainScene();
    Open(1);
    const auto placed = PlaceTwo();
    gc_->SaveSceneData(true);
    placed[0]->GetNode()->SetPosition({1, 1, 0});
    gc_->SaveSceneData(true);
    EXPECT_EQ(GameDataManager::paintSceneDataList.at(1).paintItemsData[0].itemPosition,
              Vec3(1, 1, 0));
    EXPECT_EQ(gc_->screenshotService->PendingCaptures(), 1);
    EXPECT_EQ(LinesStartingWith("ScreenShotPath: "), 1);
    Step();
    EXPECT_EQ(LinesStartingWith("CaptureEnd"), 1);
    // The mark has to be cleared once the capture ends, or the save below would ask for no
    // thumbnail.
    EXPECT_FALSE(gc_->isScreenShot);
    // A frame later the next save takes its thumbnail again.
    gc_->SaveSceneData(false);
    // The log was not cleared in between, so this is the one line from before plus one new one.
    EXPECT_EQ(LinesStartingWith("ScreenShotPath: "), 2);
}

// The save button's write runs beside the frames: until the file is written the picture
// counts as unsaved and nothing says it is saved; a change made meanwhile keeps it unsaved; a
// write that fails says so.
TEST_F(CaptureTest, TheSaveButtonReportsOnlyWhatReachedTheFile) {
    StartMainScene();
    Open(0);
    const auto placed = PlaceTwo();
    ASSERT_EQ(placed.size(), 2u);
    const fs::path file = DataDir() / GameDataManager::kFileName;
    // The first two flags say what gets in the way, the last two what is expected: hasSave
    // afterwards, and whether the tip reports success or failure.
    struct Case {
        const char* name;
        bool changeMeanwhile, blockFile;
        bool saved, shownSaved;
    };
    // The middle case is the one where the two results differ: the write succeeds and is reported,
    // but the sticker has moved since, so the picture still counts as unsaved.
    for (const Case c : {Case{"plain", false, false, true, true},
                         Case{"changed while writing", true, false, false, true},
                         Case{"file cannot be written", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        StepSeconds(2.0);  // the note of the case before closes after 1.25 s
        Log::ClearLines();
        if (c.blockFile) {
            fs::remove(file);
            // The folder gets a child because an empty one might be removed or replaced; one with
            // something in it cannot be overwritten by a file.
            fs::create_directories(file / "in-the-way");
        }
        placed[0]->GetNode()->SetPosition({-1.5f, 0.5f, 0});
        gc_->MarkUnsaved();
        gc_->SaveSceneDataInBackground();
        // Checked before any frame runs: starting the write must not count as having saved.
        EXPECT_FALSE(gc_->hasSave);
        if (c.changeMeanwhile) {
            // The file keeps the picture as it was when the button was pressed.
            placed[0]->GetNode()->SetPosition({2.5f, -0.5f, 0});
            gc_->MarkUnsaved();
        }
        FinishSave();
        Step(2);
        EXPECT_EQ(gc_->hasSave, c.saved);
        EXPECT_EQ(TipShown("当前进度已存储"), c.shownSaved);
        EXPECT_EQ(TipShown("当前进度没有存储成功，请再试一次"), !c.shownSaved);
        // The thumbnail is asked for only when the picture still matches the file. In the case
        // changed meanwhile there is none, although the write itself succeeded.
        EXPECT_EQ(LinesStartingWith("ScreenShotPath: "), c.saved ? 1 : 0);
        if (c.blockFile) {
            EXPECT_TRUE(fs::is_directory(file / "in-the-way"));
            fs::remove_all(file);
            // Nothing was written in this case, so there is no file to read back.
            continue;
        }
        // Memory is dropped first so that the position comes from the file. In the changed case it
        // must be x = -1.5, as at the press, and not the later 2.5.
        GameDataManager::Reset();
        GameDataManager::GameStartLoadData();
        const PaintSceneData& back = GameDataManager::paintSceneDataList.at(0);
        ASSERT_EQ(back.paintItemsData.size(), 2u);
        EXPECT_NEAR(back.paintItemsData[0].itemPosition.x, -1.5f, 1e-4);
    }
}

// The second press comes while the first capture is still pending and must add nothing. The game
// is paused from the press until the next frame has taken the picture; then the preview opens and
// the pause ends.
TEST_F(CaptureTest, TwoPicturePressesGiveOneCaptureAndOnePreview) {
    StartMainScene();
    Open(0);
    const auto placed = PlaceTwo();
    gc_->SetSelectedPaintItem(placed[1]);
    gc_->SavePicture();
    gc_->SavePicture();
    EXPECT_FALSE(gc_->curSelectPaintItem);
    EXPECT_EQ(gc_->screenshotService->PendingCaptures(), 1);
    EXPECT_EQ(LinesStartingWith("CaptureBegin"), 1);
    // Appending an empty path adds the trailing separator, which the logged folder has as well.
    EXPECT_TRUE(Log::Has("ScreenShotPath: " + (Paths::Pictures() / "").string()));
    EXPECT_TRUE(GameTools::IsPause());
    EXPECT_FALSE(PanelShown());
    Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(gc_->isScreenShot);
    EXPECT_FALSE(GameTools::IsPause());
    const auto* preview = gc_->captureImage.Get();
    ASSERT_TRUE(preview);
    EXPECT_GT(preview->GetTexture().Width(), 0);
    // The preview shows the capture at its full width, not a reduced copy.
    EXPECT_EQ(preview->GetTexture().Width(), gc_->screenshotService->LastCapture().Width());
    EXPECT_EQ(gc_->screenshotService->onCaptureEnd.Count(), 1u) << "the preview callback ran once";
    EXPECT_TRUE(FilesIn(PicturesDir()).empty()) << "nothing is written before Save";

    // The open preview covers the scene: a press on a sticker behind it reaches nothing.
    pointer_.ClickWorld(placed[0]->GetNode()->Position().xy());
    Step();
    EXPECT_FALSE(gc_->curSelectPaintItem);
    EXPECT_TRUE(PanelShown());
}

TEST_F(CaptureTest, EachPreviewButtonClosesThePanelAndOnlySaveWritesAPicture) {
    test::OpenedAddresses opened(DataDir().parent_path());
    // Each row gives the button, the number of picture files expected after it, and the tip, with
    // nullptr where none is checked.
    struct Case {
        const char* button;
        size_t pictures;
        const char* tip;
    };
    // Save stands last, so the file it leaves cannot be counted in the two rows that expect none.
    for (const Case c : {Case{"Discard", 0, nullptr}, Case{"Share", 0, "已分享"},
                         Case{"Save", 1, "图片已存储到相册"}}) {
        SCOPED_TRACE(c.button);
        StartMainScene();
        Open(0);
        Press("Canvas/GamePanel/Picture");
        Step();
        ASSERT_TRUE(PanelShown());
        Press(std::string("Canvas/CapturePanel/") + c.button);
        // Share alone goes through the gate. Before it is passed the preview must stay open and
        // nothing may be written to the share folder; passing it finishes the action and closes
        // the panel.
        if (std::string(c.button) == "Share") {
            Step();
            EXPECT_TRUE(PanelShown()) << "the preview waits under the parents' gate";
            EXPECT_FALSE(std::filesystem::exists(DataDir() / "Share")) << "shared before the gate";
            test::ParentGateDriver(pointer_).Pass();
        }
        EXPECT_FALSE(PanelShown());
        const auto files = FilesIn(PicturesDir());
        ASSERT_EQ(files.size(), c.pictures);
        if (c.tip) {
            EXPECT_TRUE(TipShown(c.tip));
        }
        if (c.pictures) {
            // The file name carries the size of the capture: a picture of 1280 by 720 would have
            // "1280x720" between the dashes.
            const auto& shot = gc_->screenshotService->LastCapture();
            const std::string name = files[0].filename().string();
            EXPECT_TRUE(name.starts_with("BixPainter-" + std::to_string(shot.Width()) + "x" +
                                         std::to_string(shot.Height()) + "-"))
                << name;
            EXPECT_TRUE(name.ends_with(".png")) << name;
        }
    }
    // Waiting comes after all rows, and the address must point to a local file, the picture that
    // Share passed on.
    EXPECT_TRUE(opened.Wait().starts_with("file://")) << "share handed the picture over";
}

TEST_F(CaptureTest, APictureThatCannotBeWrittenSaysSoAndCanBeSavedAgain) {
    StartMainScene();
    Open(0);
    const fs::path blocked = DataDir() / "not-a-folder";
    // An ordinary file stands where a parent folder is needed, so the pictures folder below it
    // cannot be created.
    std::ofstream(blocked) << "x";
    Paths::SetPictures(blocked / "Pictures");
    Press("Canvas/GamePanel/Picture");
    Step();
    Press("Canvas/CapturePanel/Save");
    EXPECT_FALSE(TipShown("图片已存储到相册"));
    EXPECT_TRUE(TipShown("图片没有存储成功，请再试一次"));
    EXPECT_TRUE(Log::Contains("The picture was not saved to "));
    // The panel stays open after the failure because it holds the way back to the capture: the
    // second press of Save below writes it without a new picture being taken.
    EXPECT_TRUE(PanelShown());

    Paths::SetPictures(PicturesDir());
    Press("Canvas/CapturePanel/Save");
    EXPECT_TRUE(TipShown("图片已存储到相册"));
    EXPECT_EQ(FilesIn(PicturesDir()).size(), 1u);
    EXPECT_FALSE(PanelShown());
}

TEST_F(CaptureTest, AfterAFailedStartUpLoadASaveSaysTheErrorAndKeepsNothing) {
    StartMainScene();
    Open(0);
    PlaceTwo();
    // The start-up load meets a damaged file (run again here: opening a scene reads the file).
    std::ofstream(DataDir() / GameDataManager::kFileName, std::ios::binary) << "not a save";
    // The failed load sets isStopSaveToFile, which keeps later saves from overwriting a file that
    // could not be read.
    GameDataManager::GameStartLoadData();
    ASSERT_TRUE(GameDataManager::isStopSaveToFile);
    // Counted after the load, which may show a tip of its own, so that the save has to add exactly
    // one.
    const auto before = TipTexts().size();
    gc_->hasSave = false;
    gc_->SaveSceneData(true);
    Step(2);
    EXPECT_FALSE(TipShown("当前进度已存储"));
    EXPECT_EQ(TipTexts().size(), before + 1);
    EXPECT_TRUE(TipShown("读取本地存档出错"));
    EXPECT_FALSE(gc_->hasSave);
    // A save that was refused must not leave a thumbnail either, or the chooser would show a
    // picture without progress behind it.
    EXPECT_FALSE(fs::exists(DataDir() / "SceneImage" / "0.png"));
    std::ifstream in(DataDir() / GameDataManager::kFileName, std::ios::binary);
    // The damaged file keeps its bytes, so whatever can still be recovered from it is not lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
}

// The same blocked file as in the background case, but with SaveSceneData(), which writes before
// it returns. The failure must not last: once the folder is gone, the same call succeeds without a
// new start.
TEST_F(CaptureTest, ASaveFileThatCannotBeWrittenIsNotReportedAsSaved) {
    StartMainScene();
    Open(0);
    PlaceTwo();
    // A folder in the save file's place: the write-out cannot replace it.
    const fs::path file = DataDir() / GameDataManager::kFileName;
    fs::remove(file);
    fs::create_directories(file / "in-the-way");
    gc_->hasSave = false;
    gc_->SaveSceneData(true);
    Step(2);
    EXPECT_FALSE(TipShown("当前进度已存储"));
    EXPECT_TRUE(TipShown("当前进度没有存储成功，请再试一次"));
    EXPECT_FALSE(gc_->hasSave);
    // The thumbnail depends on the write: no file, no picture.
    EXPECT_FALSE(fs::exists(DataDir() / "SceneImage" / "0.png"));

    fs::remove_all(file);
    gc_->SaveSceneData(true);
    Step(2);
    EXPECT_TRUE(TipShown("当前进度已存储"));
    EXPECT_TRUE(gc_->hasSave);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(fs::exists(DataDir() / "SceneImage" / "0.png"));
}

// On a 4:3 screen the preview takes the picture's shape, not the 16:9 room the scene gives it,
// and its frame keeps its margins around it.
class CaptureAt4By3 : public CaptureTest {
  protected:
    // Starts from the options of the base fixture and changes only the screen size, so everything
    // else is set up as in the other tests.
    RuntimeOptions Options() const override {
        RuntimeOptions o = CaptureTest::Options();
        o.width = 1024;
        o.height = 768;
        return o;
    }
};

TEST_F(CaptureAt4By3, ThePreviewFrameTakesTheScreensShape) {
    StartMainScene();
    Open(0);
    Press("Canvas/GamePanel/Picture");
    Step();
    ASSERT_TRUE(PanelShown());
    const Vec2 preview =
        At("Canvas/CapturePanel/Frame/Preview")->GetComponent<LayoutRect>()->Size();
    const Vec2 frame = At("Canvas/CapturePanel/Frame")->GetComponent<LayoutRect>()->Size();
    EXPECT_NEAR(preview.x / preview.y, 1024.0f / 768.0f, 0.01f);
    // With the height held at 630, a 4:3 picture is 840 wide, where 16:9 would give 1120. The
    // margins of 120 and 110 then make the frame 960 by 740.
    EXPECT_FLOAT_EQ(preview.y, 630);
    EXPECT_FLOAT_EQ(frame.x - preview.x, 120);
    EXPECT_FLOAT_EQ(frame.y - preview.y, 110);
}

}  // namespace
}  // namespace app
