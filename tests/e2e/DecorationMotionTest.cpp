// The farm's windmill turns in the real game: two screenshots taken more than one flipper tick
// apart show it with different blades, two taken within one tick the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"
#include "ui/motion/SpriteShakeManager.h"

namespace bix {
namespace {
namespace fs = std::filesystem;
using e2e::Point;

struct FarmLayout {
    Point entry, descriptionOk, windmill;
    float tick = 0;
};

class DecorationMotionTest : public test::TestRuntime {
  protected:
    // Where the farm's chooser entry and its windmill are, from a headless run at the same size.
    FarmLayout Measure() {
        FarmLayout l;
        LoadScene("scenes/MainScene.scene.json");
        Step(5);
        GameControl* gc = GameControl::Instance;
        EXPECT_NE(gc, nullptr);
        if (!gc || gc->chooseSceneItemRoot->ChildCount() < 4) return l;
        l.entry = e2e::CentreOf(gc->chooseSceneItemRoot->Child(3));
        gc->curSceneIndex = 3;
        gc->LoadCurScene();
        Step(5);
        if (Node* ok = gc->sceneDesPanel ? gc->sceneDesPanel->Find("Card/Ok") : nullptr)
            l.descriptionOk = e2e::CentreOf(ok);
        for (size_t i = 0; i < gc->staticItemRoot->ChildCount(); ++i)
            if (Node* item = gc->staticItemRoot->Child(i); item->GetComponent<ShakeSprite>())
                l.windmill = e2e::CentreOf(item);
        EXPECT_NE(SpriteShakeManager::Instance, nullptr);
        if (SpriteShakeManager::Instance) l.tick = SpriteShakeManager::Instance->shakeDelayTime;
        return l;
    }
};

TEST_F(DecorationMotionTest, WindmillShowsOtherBladesAfterATickAndTheSameWithinOne) {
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
    ASSERT_TRUE(game.Start(BIX_GAME_EXE, x.Display(), dir / "data", PicturesDir(), dir / "game.out"));
    ASSERT_TRUE(game.WaitForWindow(20)) << e2e::ReadAll(dir / "game.out");
    const fs::path log = dir / "data" / "bixpainter.log";
    for (int i = 0; i < 100 && e2e::ReadAll(log).find("picturePath: ") == std::string::npos; ++i)
        e2e::Pause(0.1);
    e2e::Pause(1.5);
    game.Click(l.entry.x, l.entry.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);

    // Two shots right after each other fall within one tick unless they straddle one: of four
    // such pairs at least one shows the same blades. Pairs a tick and a half apart differ.
    std::vector<std::pair<fs::path, fs::path>> pairs;
    for (int n = 0; n < 4; ++n) {
        const fs::path a = dir / ("a" + std::to_string(n) + ".png"), b = dir / ("b" + std::to_string(n) + ".png");
        ASSERT_TRUE(game.Screenshot(a));
        ASSERT_TRUE(game.Screenshot(b));
        pairs.emplace_back(a, b);
        e2e::Pause(l.tick * 1.5);
    }
    double within = 1, across = 0;
    for (size_t n = 0; n < pairs.size(); ++n) {
        const e2e::Picture a(pairs[n].first), b(pairs[n].second);
        within = std::min(within, e2e::Changed(a, b, l.windmill, 40));
        if (n > 0) across = std::max(across, e2e::Changed(e2e::Picture(pairs[n - 1].first), a, l.windmill, 40));
    }
    EXPECT_LT(within, 0.02) << "the windmill changed within one tick";
    EXPECT_GT(across, 0.05) << "the windmill did not turn";
    EXPECT_TRUE(game.Running()) << e2e::ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace bix
