// A child's first minutes with scene 0, in the real game: choose the scene, place stickers
// from three source buttons, drag one, raise a layer, copy and delete, all with the mouse in a
// real X window. The button positions are measured first in a headless run of the same main
// scene at the same window size.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutRect.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"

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
    Point entry0, descriptionOk, source[3], layerUp, copy, remove, undo, redo, drop;
};

class StickerPlayTest : public e2e::HeadlessLayoutTest {
  protected:
    // Where everything is, from a headless run of the main scene at the same size.
    Layout Measure() {
        Layout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        if (!gc) return l;
        // The two stickers that are dragged come from families whose first picture is solid
        // around its middle, so that a press at the drop point lands on the new sticker
        // wherever the scatter put it; the third, never pressed, is any other family.
        std::vector<size_t> solid, other;
        for (size_t i = 0; i < gc->paintItemButtonRoot->ChildCount(); ++i) {
            auto* button = gc->paintItemButtonRoot->Child(i)->GetComponent<PaintItemButton>();
            if (!button || !button->spriteDatas || button->spriteDatas->empty()) continue;
            const Sprite picture = SpriteOf(button->spriteDatas->front().sprite);
            (SolidAtMiddle(picture) ? solid : other).push_back(i);
        }
        EXPECT_GE(solid.size(), 2u) << "scene 0 needs two families with solid pictures";
        if (solid.size() > 2) other.insert(other.begin(), solid.begin() + 2, solid.end());
        EXPECT_GE(other.size(), 1u);
        if (solid.size() < 2 || other.empty()) return l;
        const size_t chosen[3] = {solid[0], solid[1], other[0]};
        for (int i = 0; i < 3; ++i)
            l.source[i] = CentreOf(gc->paintItemButtonRoot->Child(chosen[i]));
        l.layerUp = CentreOf(gc->layerUpButton->GetNode());
        l.copy = CentreOf(gc->copyButton->GetNode());
        l.remove = CentreOf(gc->deleatPaintItemButton->GetNode());
        l.undo = CentreOf(gc->undoButton->GetNode());
        l.redo = CentreOf(gc->redoButton->GetNode());
        l.drop = CentreOf(gc->paintItemRoot.Get());
        return l;
    }

    // The layout measured headless, then the game in a real window at its chooser; the folder
    // of the run.
    fs::path Launch(Layout& l, e2e::XServer& x, e2e::GameProcess& game) {
        l = Measure();
        Runtime::Get().Shutdown();
        const fs::path dir = DataDir().parent_path() / "e2e";
        StartInWindow(x, game, dir);
        return dir;
    }
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(StickerPlayTest, PlaceDragLayerCopyAndDeleteWithTheMouse) {
    Layout l;
    e2e::XServer x;
    e2e::GameProcess game;
    const fs::path dir = Launch(l, x, game);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const fs::path log = dir / "data" / "bixpainter.log";
    const fs::path keep = ShotsFolder(dir);
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };

    const fs::path chooser = shot("1-chooser");
    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    shot("2-description");
    game.Click(l.descriptionOk.x, l.descriptionOk.y);  // the first opening explains the task
    e2e::Pause(0.5);
    const fs::path empty = shot("2-scene0");
    EXPECT_GT(Changed(Picture(chooser), Picture(empty), {kWidth / 2, kHeight / 2}, 200), 0.2)
        << "choosing scene 0 changed nothing";

    // Three stickers: the first two dragged away from the drop point, the third left there.
    const Point places[2] = {{l.drop.x - 300, l.drop.y - 120}, {l.drop.x + 300, l.drop.y - 120}};
    for (int i = 0; i < 2; ++i) {
        game.Click(l.source[i].x, l.source[i].y);
        game.Drag(l.drop.x, l.drop.y, places[i].x, places[i].y);
    }
    game.Click(l.source[2].x, l.source[2].y);
    e2e::Pause(0.5);
    const fs::path placed = shot("3-placed");
    for (const Point& p : places)
        EXPECT_GT(Changed(Picture(empty), Picture(placed), p), 0.2)
            << "no sticker at " << p.x << "," << p.y;
    EXPECT_GT(Changed(Picture(empty), Picture(placed), l.drop), 0.2)
        << "no sticker at the drop point";

    game.Click(l.layerUp.x, l.layerUp.y);
    const fs::path layered = shot("4-layer-up");  // the order labels are up for 1.75 s
    game.Click(l.copy.x, l.copy.y);
    e2e::Pause(0.3);
    game.Click(l.remove.x, l.remove.y);
    e2e::Pause(2.0);
    const fs::path done = shot("5-copied-and-deleted");
    EXPECT_GT(Changed(Picture(placed), Picture(layered), places[0], 60), 0.0)
        << "no order labels shown";
    EXPECT_GT(Changed(Picture(empty), Picture(done), l.drop), 0.2) << "the third sticker went too";

    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    const std::string lines = ReadAll(log);
    EXPECT_EQ(Count(lines, "SetPaintItem: "), 4u) << lines;  // three presses and the copy
    EXPECT_EQ(Count(lines, "CopyPaintItem: "), 1u) << lines;
    EXPECT_EQ(Count(lines, "PaintItem moved: "), 2u) << lines;
    EXPECT_EQ(Count(lines, "AddOrder: "), 1u) << lines;
    EXPECT_EQ(Count(lines, "DeletePaintItem: "), 1u) << lines;
    EXPECT_EQ(lines.find("No SpriteId"), std::string::npos) << lines;
    // Xvfb's OpenGL runs on the processor: unless told otherwise the game draws changed
    // rectangles with the software renderer.
    const char* renderer = std::getenv("BIX_RENDERER");
    const bool accelerated = renderer && std::string(renderer) == "accelerated";
    EXPECT_NE(lines.find(accelerated ? "drawing whole frames" : "drawing changed rectangles only"),
              std::string::npos)
        << lines;
    std::cout << "screenshots in " << keep << "\n";
}

// Place, drag, delete; undo twice with the button and Ctrl+Z, redo once with Ctrl+Y: the
// sticker is back at the drop point, then dragged away again.
TEST_F(StickerPlayTest, PlaceDragDeleteThenUndoTwiceAndRedoOnce) {
    Layout l;
    e2e::XServer x;
    e2e::GameProcess game;
    const fs::path dir = Launch(l, x, game);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const fs::path keep = ShotsFolder(dir);
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / ("undo-" + name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return Picture(png);
    };

    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    const auto empty = shot("1-empty");
    const Point away{l.drop.x - 300, l.drop.y - 120};
    game.Click(l.source[0].x, l.source[0].y);
    e2e::Pause(0.3);
    const auto placed = shot("2-placed");
    game.Drag(l.drop.x, l.drop.y, away.x, away.y);
    e2e::Pause(0.3);
    const auto dragged = shot("3-dragged");
    game.Click(l.remove.x, l.remove.y);
    e2e::Pause(0.3);
    const auto deleted = shot("4-deleted");
    game.Click(l.undo.x, l.undo.y);
    e2e::Pause(0.3);
    const auto undone = shot("5-undo-delete");
    game.Key("ctrl+z");
    const auto undoneTwice = shot("6-undo-drag");
    game.Key("ctrl+y");
    const auto redone = shot("7-redo-drag");

    EXPECT_GT(Changed(empty, placed, l.drop), 0.2) << "no sticker at the drop point";
    EXPECT_GT(Changed(empty, dragged, away), 0.2) << "the drag did not take it away";
    EXPECT_LT(Changed(empty, deleted, away), 0.05) << "the delete left it";
    EXPECT_GT(Changed(empty, undone, away), 0.2) << "undo did not bring it back";
    EXPECT_LT(Changed(empty, undoneTwice, away), 0.05) << "the second undo left it away";
    EXPECT_GT(Changed(empty, undoneTwice, l.drop), 0.2) << "the second undo did not put it back";
    EXPECT_GT(Changed(empty, redone, away), 0.2) << "redo did not drag it again";
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    std::cout << "screenshots in " << keep << "\n";
}

}  // namespace
}  // namespace app
