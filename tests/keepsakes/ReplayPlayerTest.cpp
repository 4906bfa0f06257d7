// The keepsakes in the game's screens: the play badge on the chooser card of a saved scene only,
// the replay's panel (a tap pauses and the picture stops growing, Escape goes back to the
// chooser keeping nothing), and the saves of the replay and the colouring page, each behind
// the parents' gate and each saying what it did.
#include <gtest/gtest.h>

#include <filesystem>

#include "keepsakes/KeepsakeFixture.h"
#include "keepsakes/ReplayPlayer.h"
#include "platform/runtime/BackCommand.h"
#include "session/KeepsakeActions.h"
#include "support/ParentGateDriver.h"
#include "ui/UiManager.h"

namespace app::test {
namespace {
namespace fs = std::filesystem;

// Both tests start from the picture that MakePicture saves in scene 0, then go through the screens
// with pointer clicks and count files on disk, so they check what a player would end up with.
class ReplayPlayerTest : public KeepsakeFixture {
  protected:
    // Counts the files directly in the folder, not in subfolders, whose extension matches; the
    // extension includes its dot. The error_code form of the iterator gives an empty range for a
    // folder that can't be opened, so a folder not yet made counts as 0 instead of throwing.
    size_t FilesIn(const fs::path& folder, const std::string& extension) const {
        size_t n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            n += e.path().extension() == extension;
        return n;
    }
    // The card's position under the chooser root is taken as the scene index, so Badge(0) belongs
    // to the scene that MakePicture saves.
    Node* Badge(int index) const {
        return gc_->chooseSceneItemRoot->Child(static_cast<size_t>(index))->Find("Replay");
    }
};

TEST_F(ReplayPlayerTest, TheBadgePlaysTheReplayThatATapPausesAndEscapeEnds) {
    MakePicture();
    // Taken after the last save of MakePicture and compared at the end: any write to the journal
    // during the replay would move it.
    const auto saveFile = fs::last_write_time(DataDir() / "SceneImage" / "0.journal");
    gc_->LeaveToChooser();
    Step(3);
    ASSERT_TRUE(Badge(0)->ActiveInHierarchy()) << "a saved scene has the play badge";
    EXPECT_FALSE(Badge(1)->ActiveInHierarchy()) << "a scene without a save has none";

    ASSERT_TRUE(pointer_.ClickButton("Canvas/StartPanel/Chooser/Content/" +
                                     Badge(0)->Parent()->Name() + "/Replay"));
    Step(2);
    ReplayPlayer* player = ReplayPlayer::Instance.Get();
    ASSERT_TRUE(player);
    EXPECT_FALSE(UiManager::Instance->gamePanel->ActiveInHierarchy());
    EXPECT_FALSE(UiManager::Instance->startPanel->ActiveInHierarchy());
    EXPECT_TRUE(PaintItem::allPaintItems.empty());

    StepSeconds(Replay::kSeconds / 2);
    const size_t halfway = PaintItem::allPaintItems.size();
    EXPECT_GT(halfway, 0u);
    ASSERT_TRUE(pointer_.ClickButton("Canvas/ReplayPanel"));
    EXPECT_TRUE(player->Paused());
    // The clock must stand exactly still, so the times are compared without a tolerance, and the
    // sticker count shows that the scene has stopped as well.
    const double at = player->Time();
    StepSeconds(5);
    EXPECT_EQ(player->Time(), at) << "a tap pauses";
    EXPECT_EQ(PaintItem::allPaintItems.size(), halfway);
    ASSERT_TRUE(pointer_.ClickButton("Canvas/ReplayPanel"));
    // The second tap resumes from the middle; the extra second carries the replay past its end,
    // where all the saved stickers must be back.
    StepSeconds(Replay::kSeconds / 2 + 1);
    EXPECT_EQ(PaintItem::allPaintItems.size(), stickers_);

    EXPECT_TRUE(BackCommand::Invoke());
    Step(2);
    EXPECT_FALSE(ReplayPlayer::Instance);
    EXPECT_TRUE(UiManager::Instance->startPanel->ActiveInHierarchy());
    EXPECT_EQ(fs::last_write_time(DataDir() / "SceneImage" / "0.journal"), saveFile)
        << "the replay's picture is not kept";
}

TEST_F(ReplayPlayerTest, KeepsakesAreSavedOnlyPastTheGate) {
    MakePicture();
    gc_->LeaveToChooser();
    Step();
    Keepsakes().replay(kScene);
    Step(2);
    ASSERT_TRUE(pointer_.ClickButton("Canvas/ReplayPanel/Save"));
    Step(2);
    EXPECT_EQ(FilesIn(PicturesDir(), ".webp"), 0u) << "nothing before the gate";
    ParentGateDriver(pointer_).Pass();
    // The export spreads over many steps, so the loop waits for the file to appear. The limit of
    // twice the frame count turns an export that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 2 * Replay::kFrames && FilesIn(PicturesDir(), ".webp") == 0; ++i) Step();
    EXPECT_EQ(FilesIn(PicturesDir(), ".webp"), 1u);
    // Either language will do, as the test doesn't set one.
    EXPECT_TRUE(TipShown("The time-lapse is saved in your album") || TipShown("动画已存储到相册"));

    // The colouring page from the picture preview.
    EXPECT_TRUE(BackCommand::Invoke());
    Open(kScene);
    gc_->SavePicture();
    Step(3);
    ASSERT_TRUE(pointer_.ClickButton("Canvas/CapturePanel/Colouring"));
    Step();
    EXPECT_EQ(FilesIn(PicturesDir(), ".pdf"), 0u) << "nothing before the gate";
    ParentGateDriver(pointer_).Pass();
    // A single step is enough here, unlike the time-lapse above: the page must be on disk by the
    // end of it.
    Step();
    EXPECT_EQ(FilesIn(PicturesDir(), ".pdf"), 1u);
    EXPECT_TRUE(TipShown("The colouring page is saved in your album") ||
                TipShown("涂色画已存储到相册"));
}

}  // namespace
}  // namespace app::test
