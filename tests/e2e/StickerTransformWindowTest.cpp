// Stickers grown, turned and mirrored with the transform buttons in the real game, in a real
// X window: one sticker at three times its catalogue size beside one at its own size, and one
// turned and mirrored. The screenshots are kept for a person to look at (BIX_E2E_SHOTS).
#include <gtest/gtest.h>

#include <iostream>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"

namespace app {
namespace {
namespace fs = std::filesystem;

using e2e::CentreOf;
using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;

struct Layout {
    Point entry0, descriptionOk, source[2], bigger, turn, mirror, drop;
};

class StickerTransformWindowTest : public e2e::HeadlessLayoutTest {
  protected:
    Layout Measure() {
        Layout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        if (!gc) return l;
        // Families whose first picture is solid at its middle: a drag from the drop point
        // takes the new sticker wherever the scatter put it.
        int found = 0;
        for (size_t i = 0; i < gc->paintItemButtonRoot->ChildCount() && found < 2; ++i) {
            auto* button = gc->paintItemButtonRoot->Child(i)->GetComponent<PaintItemButton>();
            if (!button || !button->spriteDatas || button->spriteDatas->empty()) continue;
            if (!SolidAtMiddle(SpriteOf(button->spriteDatas->front().sprite))) continue;
            l.source[found++] = CentreOf(gc->paintItemButtonRoot->Child(i));
        }
        EXPECT_EQ(found, 2) << "scene 0 needs two families with solid pictures";
        l.bigger = CentreOf(gc->biggerButton->GetNode());
        l.turn = CentreOf(gc->turnButton->GetNode());
        l.mirror = CentreOf(gc->mirrorButton->GetNode());
        l.drop = CentreOf(gc->paintItemRoot.Get());
        return l;
    }
};

TEST_F(StickerTransformWindowTest, AStickerAtThreeTimesItsSizeAndOneTurnedAndMirrored) {
    Layout l = Measure();
    ASSERT_FALSE(::testing::Test::HasFailure());
    Runtime::Get().Shutdown();
    const fs::path dir = DataDir().parent_path() / "e2e";
    e2e::XServer x;
    e2e::GameProcess game;
    StartInWindow(x, game, dir);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const fs::path keep = ShotsFolder(dir);
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / ("transform-" + name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };

    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    const fs::path empty = shot("1-empty");

    // One at its own size, dragged to the left; one grown to the bound where it was put.
    const Point left{l.drop.x - 330, l.drop.y};
    game.Click(l.source[0].x, l.source[0].y);
    game.Drag(l.drop.x, l.drop.y, left.x, left.y);
    game.Click(l.source[1].x, l.source[1].y);
    e2e::Pause(0.3);
    const fs::path own = shot("2-own-size");
    for (int i = 0; i < 6; ++i) {
        game.Click(l.bigger.x, l.bigger.y);
        e2e::Pause(0.35);
    }
    e2e::Pause(0.5);
    const fs::path grown = shot("3-three-times");
    // Where the grown sticker reaches and the one at its own size did not.
    const Point reach{l.drop.x + 130, l.drop.y};
    EXPECT_LT(Changed(Picture(empty), Picture(own), reach, 30), 0.2);
    EXPECT_GT(Changed(Picture(own), Picture(grown), reach, 30), 0.2) << "it did not grow";

    // The left one, selected again with a press, turned three steps and mirrored.
    game.Click(left.x, left.y);
    for (int i = 0; i < 3; ++i) {
        game.Click(l.turn.x, l.turn.y);
        e2e::Pause(0.35);
    }
    game.Click(l.mirror.x, l.mirror.y);
    e2e::Pause(0.8);
    const fs::path turned = shot("4-turned-and-mirrored");
    EXPECT_GT(Changed(Picture(grown), Picture(turned), left, 50), 0.1) << "it did not turn";

    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    const std::string lines = ReadAll(dir / "data" / "bixpainter.log");
    EXPECT_NE(lines.find("Bigger: "), std::string::npos) << lines;
    EXPECT_NE(lines.find("Mirror: "), std::string::npos) << lines;
    std::cout << "screenshots in " << keep << "\n";
}

}  // namespace
}  // namespace app
