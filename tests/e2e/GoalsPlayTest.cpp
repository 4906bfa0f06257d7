// Scene 0 done with the mouse in a real window: the goal chips count the stickers as they come,
// and the last one sets off the confetti and the star, which lands in its corner.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutRect.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;

using e2e::CentreOf;
using e2e::Changed;
using e2e::kHeight;
using e2e::kWidth;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;
using e2e::ToX;

struct Layout {
    Point entry0, descriptionOk, drop, star, chips, back, cardStar;
    std::map<std::string, Point> source;  // by the tag of the family's stickers
    std::vector<Point> trees;
    Point home, station, road;
};

class GoalsPlayTest : public e2e::HeadlessLayoutTest {
  protected:
    Layout Measure() {
        Layout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        if (!gc) return l;
        for (size_t i = 0; i < gc->paintItemButtonRoot->ChildCount(); ++i) {
            auto* button = gc->paintItemButtonRoot->Child(i)->GetComponent<PaintItemButton>();
            if (!button || !button->spriteDatas || button->spriteDatas->empty()) continue;
            const std::string& tag = button->spriteDatas->front().tag;
            if (!tag.empty() && !l.source.count(tag))
                l.source[tag] = CentreOf(gc->paintItemButtonRoot->Child(i));
        }
        const Vec3 drop = gc->paintItemRoot->Position();
        auto at = [&](float dx, float dy) {
            return ToX(Camera::Main()->WorldToScreenPoint(drop + Vec3(dx, dy, 0)).xy());
        };
        l.drop = at(0, 0);
        // Eleven trees in a row above, the home and the station to the left, the road under
        // the station: home-station 2.5 apart (within 5), station-road 1.5 (within 2).
        for (int i = 0; i < 11; ++i) l.trees.push_back(at(-6.0f + static_cast<float>(i), 2));
        l.home = at(-5.5f, 1.2f);
        l.station = at(-3, 1.2f);
        l.road = at(-3, -0.3f);
        gc->completeRoot->SetActive(true);  // laid out only while shown
        Step();
        l.star = CentreOf(gc->completeRoot.Get());
        l.chips = CentreOf(gc->goalStrip->GetNode());
        l.back = CentreOf(gc->backButton->GetNode());
        // Where the chooser card of scene 0 wears its star once the scene is done.
        GameTools::SetObjActive(UiManager::Instance->startPanel.Get(), true);
        GameTools::SetObjActive(UiManager::Instance->gamePanel.Get(), false);
        gc->SetChooseSceneItems();
        Step();
        if (Node* cardStar = gc->chooseSceneItemRoot->Child(0)->Find("Star")) {
            cardStar->SetActive(true);
            Step(2);
            l.cardStar = CentreOf(cardStar);
        }
        return l;
    }
};

TEST_F(GoalsPlayTest, SceneZeroDoneWithTheMouseCelebratesAndTheStarLands) {
    const Layout l = Measure();
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (const char* tag : {"Tree", "BixHome", "BusStation", "Road"})
        ASSERT_TRUE(l.source.count(tag)) << "no source button for " << tag;
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e";
    e2e::XServer x;
    e2e::GameProcess game;
    StartInWindow(x, game, dir);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const fs::path keep = ShotsFolder(dir);
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };
    auto place = [&](const std::string& tag, Point to, size_t tries = 4) {
        const Point from = l.source.at(tag);
        game.Click(from.x, from.y);
        e2e::Pause(0.3);
        // The new sticker lands a little off the drop point, and a thin one (the bus stop's
        // pole) may miss a press there: a few presses around it, of which the first to hit
        // carries it away and the others land on the bare ground.
        const Point around[] = {{0, 0}, {-14, 0}, {14, 0}, {0, 14}};
        for (size_t i = 0; i < tries && i < std::size(around); ++i)
            game.Drag(l.drop.x + around[i].x, l.drop.y + around[i].y, to.x, to.y, 8);
    };

    const fs::path chooser = shot("goals-0-chooser");
    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    const fs::path empty = shot("goals-1-empty");

    for (size_t i = 0; i < 5; ++i) place("Tree", l.trees[i]);
    e2e::Pause(0.6);
    const fs::path someTrees = shot("goals-2-five-trees");
    EXPECT_GT(Changed(Picture(empty), Picture(someTrees), l.chips, 200), 0.0)
        << "the chips did not count the trees";

    for (size_t i = 5; i < l.trees.size(); ++i) place("Tree", l.trees[i]);
    place("BixHome", l.home);
    place("BusStation", l.station);
    place("Road", l.road, 1);  // a solid tile: one press, and the party is photographed at once
    e2e::Pause(0.2);
    const fs::path party = shot("goals-3-celebration");
    e2e::Pause(4.5);
    const fs::path landed = shot("goals-4-star-landed");

    // Confetti over the picture in the middle of the party, gone once the star has landed.
    EXPECT_GT(Changed(Picture(landed), Picture(party), {kWidth / 2, kHeight / 3}, 220), 0.01)
        << "no confetti";
    EXPECT_GT(Changed(Picture(someTrees), Picture(landed), l.star, 40), 0.2)
        << "no star in its corner";

    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");

    // Back to the chooser, and the game started again: scene 0's card wears its star.
    game.Click(l.back.x, l.back.y);
    e2e::Pause(2.0);
    EXPECT_EQ(game.Stop(), 0);
    e2e::GameProcess again;
    ASSERT_TRUE(StartGame(again, x.Display(), dir / "data", dir / "game-again.out"))
        << ReadAll(dir / "game-again.out");
    const fs::path restarted = keep / "goals-5-chooser-after-restart.png";
    EXPECT_TRUE(again.Screenshot(restarted));
    // The star's gold where the badge sits (the saved thumbnail changes the card beside it).
    const auto gold = [&](const fs::path& png) {
        const Picture p(png);
        if (!p.s) return false;
        const Uint32 c = p.At(l.cardStar.x, l.cardStar.y - 11);  // above the face
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        return r > 220 && g > 160 && g < 230 && b < 110;
    };
    EXPECT_FALSE(gold(chooser)) << "a star before the scene was done";
    EXPECT_TRUE(gold(restarted)) << "no star on the chooser card after the restart";
    EXPECT_EQ(again.Stop(), 0);
    std::cout << "screenshots in " << keep << "\n";
}

}  // namespace
}  // namespace app
