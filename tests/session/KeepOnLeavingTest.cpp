// Leaving a scene keeps the picture: every way out saves a changed picture once, with one
// thumbnail and no note, and a failed save says so and stays. Also the save after a while
// without input, a quit in the middle of a drag, and the journal kept on disk.
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/MainSceneFixture.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// Starts the main scene on a fresh save, puts one sticker into scene 1 and checks what is kept
// when the scene is left, the program quits or the player goes idle. The ways out form a table of
// functions run by one parameterised test, while the drag, the failed save, the idle save and the
// journal have tests of their own. Results are read from the records in GameDataManager, the log
// lines, the tips on screen and the files under the data folder. Events are only queued when
// pushed, so frames must be stepped before anything is checked.
class KeepOnLeavingTest : public test::MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        StartMainScene();
    }
    bool Shown(const std::string& path) const { return At(path)->ActiveInHierarchy(); }
    // A sticker of the first family whose variants stand still, from its source button.
    PaintItem* PlaceOne() {
        const SceneData& scene = *gc_->sceneDataList[static_cast<size_t>(gc_->curSceneIndex)];
        for (const PaintItemData& family : scene.paintItemDatas) {
            bool still = true;
            // One animal variant rules out the whole family: animals move by themselves, and the
            // tests compare saved positions exactly.
            for (const SpriteData& s : family.spriteDatas) still = still && !s.isAnimal;
            if (!still) continue;
            gc_->buttons.at(family.buttonId)->OnPress();
            Step();
            return PaintItem::allPaintItems.back();
        }
        // Reached when every family of the open scene has an animal; callers assert on the result
        // before using it.
        return nullptr;
    }
    // Thumbnails asked for since the log was cleared.
    // Thumbnails asked for since the log was cleared (pictures go to another folder).
    int Thumbnails() const {
        const std::string thumbnail = "ScreenShotPath: " + gc_->picturePath;
        const auto lines = Log::InfoLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), thumbnail));
    }

  public:
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. Public, like PushKey, because the functions in the table of ways out are
    // not members of the fixture.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
};

// The function takes the base fixture because LeavePaths is declared later and itself needs this
// type as its parameter. The flag tells whether this way out ends the program or only leaves the
// scene.
struct LeavePath {
    const char* name;
    std::function<void(KeepOnLeavingTest&)> leave;
    bool quits;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const LeavePath& path, std::ostream* os) {
    *os << path.name;
}

class LeavePaths : public KeepOnLeavingTest, public testing::WithParamInterface<LeavePath> {
  public:
    void ClickPath(const std::string& path) { ASSERT_TRUE(pointer_.ClickButton(path)) << path; }
    // The chooser may sit beside an open picture: picking a scene there leaves this one.
    void PickInChooser(int index) {
        // The index counts entries in the chooser's list. The click handler is invoked directly,
        // without the pointer, so the entry need not be visible or uncovered.
        Node* entries = At("Canvas/StartPanel/Chooser/Content");
        entries->Child(static_cast<size_t>(index))->GetComponent<PushButton>()->onClick.Invoke();
    }
    GameControl* Gc() { return gc_; }
};

// The cast holds because the table's functions are called only from the LeavePaths test, which
// passes itself.
LeavePaths& As(KeepOnLeavingTest& t) {
    return static_cast<LeavePaths&>(t);
}

TEST_P(LeavePaths, SavesOnceWithOneThumbnailAndNoNote) {
    const LeavePath& path = GetParam();
    Open(1);
    const fs::path thumb = DataDir() / "SceneImage" / "1.png";
    PaintItem* placed = PlaceOne();
    ASSERT_TRUE(placed);
    // Copied before leaving, since the sticker may not outlive its scene.
    const Vec3 at = placed->GetNode()->Position();
    ASSERT_FALSE(gc_->hasSave);
    Log::ClearLines();
    path.leave(*this);
    Step(4);
    EXPECT_EQ(Thumbnails(), 1);
    EXPECT_TRUE(fs::exists(thumb));
    EXPECT_TRUE(TipTexts().empty()) << "no note and no question";
    const PaintSceneData& saved = GameDataManager::paintSceneDataList.at(1);
    ASSERT_EQ(saved.paintItemsData.size(), 1u);
    EXPECT_EQ(saved.paintItemsData[0].itemPosition, at);
    EXPECT_TRUE(fs::exists(DataDir() / "SceneImage" / "1.journal"));
    EXPECT_EQ(Runtime::Get().QuitRequested(), path.quits);
    // Staying is judged by panel and index together. Back hides the panel, so the left side is
    // false and differs from true. Chooser may keep the panel up but moves the index from 1 to 3,
    // again false. A quit leaves both as they were, so the left side is true and differs from
    // false.
    EXPECT_NE(Shown("Canvas/GamePanel") && gc_->curSceneIndex == 1, !path.quits)
        << "the scene is left, or the game quits from it";

    // Nothing changed since: a way out again saves nothing more.
    Log::ClearLines();
    // Called directly with an empty continuation, so the same second leave can follow every path,
    // including those that asked to quit.
    gc_->LeaveScene([] {});
    Step(2);
    EXPECT_EQ(Thumbnails(), 0);
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores. Sigterm is raised in the test's own process, which survives
// only if the signal is handled.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, LeavePaths,
    testing::Values(
        LeavePath{"BackButton", [](auto& t) { As(t).ClickPath("Canvas/GamePanel/Back"); }, false},
        LeavePath{"NextButton",
                  [](auto& t) { As(t).ClickPath(As(t).Gc()->completedButton->GetNode()->Path()); },
                  false},
        LeavePath{"Escape", [](auto&) { KeepOnLeavingTest::PushKey(SDLK_ESCAPE); }, false},
        LeavePath{"Chooser", [](auto& t) { As(t).PickInChooser(3); }, false},
        LeavePath{"WindowClose",
                  [](auto&) {
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      KeepOnLeavingTest::Push(e);
                  },
                  true},
        LeavePath{"Sigterm", [](auto&) { std::raise(SIGTERM); }, true}),
    [](const testing::TestParamInfo<LeavePath>& info) { return std::string(info.param.name); });

TEST_F(KeepOnLeavingTest, QuittingInTheMiddleOfADragKeepsTheStickerUnderTheFinger) {
    Open(1);
    PaintItem* placed = PlaceOne();
    ASSERT_TRUE(placed);
    // Saving first makes the drag the only change left unsaved when the quit arrives.
    gc_->SaveSceneData(false);
    Step(2);
    ASSERT_TRUE(gc_->hasSave);
    const Vec3 from = placed->GetNode()->Position();
    pointer_.PressWorld({from.x, from.y});
    pointer_.MoveToWorld({from.x - 2, from.y + 1});
    pointer_.MoveToWorld({from.x - 3, from.y + 1.5f});
    // Read from the sticker itself, so the test does not depend on how the drag maps the pointer
    // to it. No release is sent: the drag is still going on when the quit comes.
    const Vec3 finger = placed->GetNode()->Position();
    ASSERT_NE(finger, from);
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Step(4);
    EXPECT_TRUE(Runtime::Get().QuitRequested());
    const PaintSceneData& saved = GameDataManager::paintSceneDataList.at(1);
    ASSERT_EQ(saved.paintItemsData.size(), 1u);
    EXPECT_EQ(saved.paintItemsData[0].itemPosition, finger);
}

TEST_F(KeepOnLeavingTest, AFailedSaveOnLeavingSaysSoAndStays) {
    Open(1);
    ASSERT_TRUE(PlaceOne());
    const fs::path file = DataDir() / GameDataManager::kFileName;
    fs::remove(file);
    // A directory now bears the save file's name, so the file cannot be opened for writing. The
    // entry inside keeps it from being empty, so it cannot simply be removed or replaced by a
    // rename either.
    fs::create_directories(file / "in-the-way");
    ASSERT_TRUE(pointer_.ClickButton("Canvas/GamePanel/Back"));
    Step(2);
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    const auto tips = TipTexts();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "当前进度没有存储成功，请再试一次"), tips.end());
    EXPECT_FALSE(gc_->hasSave);

    // The window's close stays too, once; asked again it closes rather than never.
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Step();
    EXPECT_FALSE(Runtime::Get().QuitRequested());
    // SDL copies an event into its queue, so the same one can be pushed again.
    Push(e);
    Step();
    EXPECT_TRUE(Runtime::Get().QuitRequested());
}

TEST_F(KeepOnLeavingTest, AChangedPictureIsSavedAfterHalfAMinuteWithoutInput) {
    Open(1);
    ASSERT_TRUE(PlaceOne());
    // The touch restarts the count: after 25 + 25 seconds the sticker is 50 seconds old but the
    // last input only 25, so nothing is saved yet. Six more make 31, past the half minute.
    StepSeconds(25);
    pointer_.ClickWorld({-7.5f, -3.5f});  // a touch on the ground is input
    StepSeconds(25);
    EXPECT_FALSE(gc_->hasSave);
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(1), 0u);
    StepSeconds(6);
    FinishSave();  // written beside the frames
    EXPECT_TRUE(gc_->hasSave);
    EXPECT_EQ(GameDataManager::paintSceneDataList.at(1).paintItemsData.size(), 1u);
    EXPECT_TRUE(TipTexts().empty());
}

TEST_F(KeepOnLeavingTest, NoSaveWithoutInputWhenTheSettingIsZero) {
    // Zero turns the idle save off; the 40 seconds below would otherwise be more than enough for
    // it.
    gc_->autoSaveIdleTime = 0;
    Open(1);
    ASSERT_TRUE(PlaceOne());
    StepSeconds(40);
    EXPECT_FALSE(gc_->hasSave);
}

TEST_F(KeepOnLeavingTest, TheJournalOnDiskKeepsEveryVisitAndADamagedOneStopsNothing) {
    const fs::path journal = DataDir() / "SceneImage" / "1.journal";
    fs::create_directories(journal.parent_path());
    // One good line, one that is not JSON and one cut off in the middle without a line end. Only
    // the first may survive.
    std::ofstream(journal) << "{\"visit\": \"old\", \"scene\": 1}\nnot json at all\n{\"do\"";
    Open(1);
    ASSERT_TRUE(PlaceOne());
    gc_->SaveSceneData(false);
    Step(2);
    Open(1);
    // One sticker, not two: the journal's placing is not played again on top of the saved picture.
    ASSERT_EQ(PaintItem::allPaintItems.size(), 1u) << "the save is the truth";
    EXPECT_FALSE(gc_->journal.CanUndo()) << "a new visit starts a new history";
    gc_->SetSelectedPaintItem(PaintItem::allPaintItems[0]);
    gc_->DeletePaintItem(PaintItem::allPaintItems[0]);
    gc_->Undo();
    gc_->SaveSceneData(false);
    Step(2);
    std::ifstream in(journal);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The old line, then a heading and the placing from the first visit, then a heading, the
    // deletion and its undo from the second: 1 + 2 + 3. The undo is added as a line of its own and
    // does not take the deletion away.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], R"({"visit": "old", "scene": 1})") << "kept as read, the damage left out";
    EXPECT_TRUE(lines[1].starts_with(R"({"scene":1,"visit":)"));
    EXPECT_TRUE(lines[2].starts_with(R"({"do":{"edit":"place")"));
    EXPECT_TRUE(lines[3].starts_with(R"({"scene":1,"visit":)"));
    EXPECT_TRUE(lines[4].starts_with(R"({"do":{"edit":"delete")"));
    EXPECT_EQ(lines[5], R"({"undo":1})");
}

}  // namespace
}  // namespace app
