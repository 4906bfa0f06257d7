// The farm's windmill turns in the real game: screenshots taken more than one flipper tick apart
// show it with different blades. (That it stands still while the clock is stopped is shown
// headless, where frames are stepped by hand; a busy machine makes real-time shots too slow
// to land reliably within one tick.)
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"
#include "ui/motion/SpriteShakeManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::Point;

struct FarmLayout {
    Point entry, descriptionOk, windmill;
    float tick = 0;
};

class DecorationMotionTest : public e2e::HeadlessLayoutTest {
  protected:
    // Where the farm's chooser entry and its windmill are, from a headless run at the same size.
    FarmLayout Measure() {
        FarmLayout l;
        GameControl* gc = OpenScene(3, l.entry, l.descriptionOk);
        if (!gc) return l;
        for (size_t i = 0; i < gc->staticItemRoot->ChildCount(); ++i)
            if (Node* item = gc->staticItemRoot->Child(i); item->GetComponent<ShakeSprite>())
                l.windmill = e2e::CentreOf(item);
        EXPECT_NE(SpriteShakeManager::Instance, nullptr);
        if (SpriteShakeManager::Instance) l.tick = SpriteShakeManager::Instance->shakeDelayTime;
        return l;
    }
};

TEST_F(DecorationMotionTest, WindmillShowsOtherBladesAfterATick) {
    const FarmLayout l = Measure();
    ASSERT_GT(l.windmill.x, 0) << "the farm has no flipping decoration";
    ASSERT_GT(l.tick, 0.3f);
    Runtime::Get().Shutdown();

    const char* keep = std::getenv("BIX_E2E_SHOTS");
    const fs::path dir = keep ? fs::path(keep) : DataDir().parent_path() / "e2e-motion";
    fs::create_directories(dir / "data");
    e2e::XServer x;
    ASSERT_TRUE(x.Start(e2e::kWidth, e2e::kHeight)) << "Xvfb did not start";
    e2e::GameProcess game;
    ASSERT_TRUE(
        game.Start(BIX_GAME_EXE, x.Display(), dir / "data", PicturesDir(), dir / "game.out"));
    ASSERT_TRUE(game.WaitForWindow(20)) << e2e::ReadAll(dir / "game.out");
    const fs::path log = dir / "data" / "bixpainter.log";
    for (int i = 0; i < 100 && e2e::ReadAll(log).find("picturePath: ") == std::string::npos; ++i)
        e2e::Pause(0.1);
    e2e::Pause(1.5);
    game.Click(l.entry.x, l.entry.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);

    std::vector<fs::path> shots;
    for (int n = 0; n < 4; ++n) {
        shots.push_back(dir / ("windmill-" + std::to_string(n) + ".png"));
        ASSERT_TRUE(game.Screenshot(shots.back()));
        e2e::Pause(l.tick * 1.5);
    }
    double across = 0;
    for (size_t n = 1; n < shots.size(); ++n)
        across = std::max(across, e2e::Changed(e2e::Picture(shots[n - 1]), e2e::Picture(shots[n]),
                                               l.windmill, 40));
    EXPECT_GT(across, 0.05) << "the windmill did not turn";
    EXPECT_TRUE(game.Running()) << e2e::ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace app
