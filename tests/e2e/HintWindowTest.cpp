// The hint in a real window: the seaside left alone for twenty seconds, the crab's button
// beats and the pointing finger drags from it to the sand, once.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "session/goals/GoalHint.h"

namespace app {
namespace {
namespace fs = std::filesystem;

using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;
using e2e::ToX;

class HintWindowTest : public e2e::HeadlessLayoutTest {};

TEST_F(HintWindowTest, TheSeasideLeftAloneShowsTheFingerDraggingTheCrabToTheSand) {
    Point entry, ok;
    GameControl* gc = OpenScene(5, entry, ok);
    ASSERT_TRUE(gc && gc->goalHint && gc->goalHint->plan);
    gc->sceneDesPanel->SetActive(false);
    Step(3);
    const auto plan = gc->goalHint->plan();
    ASSERT_TRUE(plan.has_value());
    const Point button = ToX(plan->from), sand = ToX(plan->to);
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e";
    fs::create_directories(dir / "data");
    e2e::XServer x;
    ASSERT_TRUE(x.Start(e2e::kWidth, e2e::kHeight));
    e2e::GameProcess game;
    ASSERT_TRUE(StartGame(game, x.Display(), dir / "data", dir / "game.out", {"--open", "6"}))
        << ReadAll(dir / "game.out");
    const fs::path keep = ShotsFolder(dir);
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };
    game.Click(ok.x, ok.y);  // the card closed: the quiet spell starts
    e2e::Pause(1.0);
    const fs::path quiet = shot("hint-0-quiet");
    e2e::Pause(18.3);
    // Screenshots as fast as they come while the finger shows the drag (about two seconds).
    std::vector<fs::path> burst;
    for (int i = 0; i < 28; ++i) burst.push_back(shot("hint-1-drag-" + std::to_string(i)));
    e2e::Pause(2.5);
    const fs::path after = shot("hint-2-after");

    // The hand is drawn above its fingertip, which is at the point.
    const Point overButton{button.x, button.y - 50}, overSand{sand.x, sand.y - 50};
    const Picture before(quiet);
    int atButton = -1, atSand = -1;
    for (int i = 0; i < static_cast<int>(burst.size()); ++i) {
        const Picture p(burst[static_cast<size_t>(i)]);
        if (atButton < 0 && Changed(before, p, overButton, 45) > 0.1) atButton = i;
        if (Changed(before, p, overSand, 45) > 0.1) atSand = i;
    }
    EXPECT_GE(atButton, 0) << "no finger at the crab's button";
    EXPECT_GT(atSand, atButton) << "the finger did not come to the sand after the button";
    EXPECT_LT(Changed(before, Picture(after), overSand, 45), 0.02)
        << "the finger stayed: it shows the drag once";
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    std::cout << "screenshots in " << keep << "\n";
}

}  // namespace
}  // namespace app
