// The time-lapse in the real game: the play badge of a saved scene's chooser card starts it,
// halfway through about half of the picture stands, at the end all of it, and Escape goes back
// to the chooser. The picture is made and saved headless first, into the data folder the
// window's game then reads.
#include <gtest/gtest.h>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/Edits.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::CentreOf;
using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;

class ReplayWindowTest : public e2e::HeadlessLayoutTest {
  protected:
    // Eight stickers along the picture, saved; where the first and the last stand on the
    // screen, and where the play badge of the scene's card is.
    Point first, last, badge;
    void MakeAndMeasure() {
        Point entry, ok;
        GameControl* gc = OpenScene(0, entry, ok);
        ASSERT_TRUE(gc);
        const PaintItemData& home = gc->sceneDataList[0]->paintItemDatas[0];
        for (int i = 0; i < 8; ++i) {
            gc->curPaintItem.Reset();
            gc->DoEdit(PlaceEdit(*gc, {.buttonId = home.buttonId,
                                       .spriteId = home.spriteDatas[0].spriteId,
                                       .itemPosition = {-5.0f + 1.4f * i, 0.5f, 0},
                                       .order = 0}));
            Step();
        }
        gc->SetSelectedPaintItem(nullptr);
        ASSERT_TRUE(gc->SaveSceneData(false));
        Step(3);
        first = CentreOf(PaintItem::allPaintItems.front()->GetNode());
        last = CentreOf(PaintItem::allPaintItems.back()->GetNode());
        gc->LeaveToChooser();
        Step(3);
        Node* play = gc->chooseSceneItemRoot->Child(0)->Find("Replay");
        ASSERT_TRUE(play && play->ActiveInHierarchy()) << "no play badge on a saved scene";
        badge = CentreOf(play);
    }
};

TEST_F(ReplayWindowTest, ThePlayBadgeShowsThePictureBeingMade) {
    MakeAndMeasure();
    if (HasFatalFailure()) return;
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e-replay";
    fs::create_directories(dir / "data");
    fs::copy(DataDir(), dir / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dir / "data" / "bixpainter.log");
    const fs::path keep = ShotsFolder(dir);
    e2e::XServer x;
    e2e::GameProcess game;
    StartInWindow(x, game, dir);
    if (HasFatalFailure()) return;
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };
    const fs::path chooser = shot("replay-0-chooser");
    game.Click(badge.x, badge.y);
    e2e::Pause(1.0);
    const fs::path start = shot("replay-1-start");
    e2e::Pause(9.5);
    const fs::path halfway = shot("replay-2-halfway");
    e2e::Pause(11.0);
    const fs::path end = shot("replay-3-end");
    EXPECT_NE(ReadAll(dir / "data" / "bixpainter.log").find("Replay of scene 1"),
              std::string::npos);
    EXPECT_GT(Changed(Picture(start), Picture(halfway), first), 0.1) << "the first not there";
    EXPECT_LT(Changed(Picture(start), Picture(halfway), last), 0.02) << "the last came early";
    EXPECT_GT(Changed(Picture(halfway), Picture(end), last), 0.1) << "the last never came";

    game.Key("Escape");
    e2e::Pause(1.0);
    const fs::path back = shot("replay-4-back");
    EXPECT_LT(Changed(Picture(chooser), Picture(back), badge), 0.05) << "not back in the chooser";
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace app
