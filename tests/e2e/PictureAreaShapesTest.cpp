// The picture area at four screen shapes, in the real game: every control lies inside the
// window, and a sticker dragged towards each corner and edge of the window stays where a press
// picks it up again (it is pressed there and dragged back to the middle). Where things are is
// measured first in a headless run of the main scene at the same size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutRect.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "session/PictureArea.h"
#include "support/ScreenShapes.h"
#include "support/TestRuntime.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;

using e2e::Point;
using e2e::ReadAll;

using test::Shape;

// Filled by Measure in the headless run and read after that runtime is shut down, so it holds
// plain values and no nodes. World units and pixels are mixed here; ToScreen and ToWorld convert
// between them.
struct Measured {
    int freeScene = -1;  ///< catalogue index of a free scene (no task card in the way)
    Rect area;           ///< the picture area, world units
    Point source;        ///< a source button whose first picture is solid around its middle
    Vec2 drop;           ///< where its new sticker appears, world units
    Vec2 centreWorld;    ///< the world point at the screen's centre
    float pixelsPerUnit = 0;
};

class PictureAreaShapes : public e2e::HeadlessLayoutTest,
                          public ::testing::WithParamInterface<Shape> {
  protected:
    // The headless run takes the window size of the shape under test, since a layout measured at
    // another size would give wrong click points.
    RuntimeOptions Options() const override {
        RuntimeOptions o = HeadlessLayoutTest::Options();
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }

    // World y grows upwards and window y downwards, hence the minus sign. With a 1000x800 window,
    // the centre at world (0, 0) and 100 pixels per unit, world (2, 1) becomes pixel (700, 300).
    Point ToScreen(Vec2 world) const {
        const int w = GetParam().width, h = GetParam().height;
        return {
            static_cast<int>(std::lround(w / 2.0 + (world.x - m.centreWorld.x) * m.pixelsPerUnit)),
            static_cast<int>(std::lround(h / 2.0 - (world.y - m.centreWorld.y) * m.pixelsPerUnit))};
    }
    // The inverse of ToScreen, except that ToScreen rounds to whole pixels: a point sent there and
    // back can be off by up to half a pixel on each axis.
    Vec2 ToWorld(Point p) const {
        const int w = GetParam().width, h = GetParam().height;
        return {m.centreWorld.x + (p.x - w / 2.0f) / m.pixelsPerUnit,
                m.centreWorld.y - (p.y - h / 2.0f) / m.pixelsPerUnit};
    }

    // Where everything is; fails the test for a control outside the window.
    void Measure() {
        const int w = GetParam().width, h = GetParam().height;
        LoadScene("scenes/MainScene.scene.json");
        Step(5);
        GameControl* gc = GameControl::Instance.Get();
        ASSERT_NE(gc, nullptr);
        // The freeScene test in the loop condition stops at the first free scene.
        for (size_t i = 0; i < gc->sceneDataList.size() && m.freeScene < 0; ++i)
            if (gc->sceneDataList[i]->isFreedom) m.freeScene = static_cast<int>(i);
        ASSERT_GE(m.freeScene, 0) << "the catalogue has no free scene";
        gc->curSceneIndex = m.freeScene;
        gc->LoadCurScene();
        Step(5);
        Node* panel = UiManager::Instance->gamePanel.Get();
        for (size_t i = 0; i < panel->ChildCount(); ++i) {
            Node* control = panel->Child(i);
            auto* rect = control->GetComponent<LayoutRect>();
            if (!rect || !control->ActiveInHierarchy()) continue;
            const Rect r = rect->ScreenRect();
            // EXPECT rather than ASSERT, so one run reports every control that sticks out. One
            // pixel of slack on each side absorbs rounding.
            EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= w + 1 && r.y + r.h <= h + 1)
                << control->Name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                << " is outside the window";
        }
        m.area = gc->pictureArea;
        const Camera* cam = Camera::Main();
        m.pixelsPerUnit = cam->PixelsPerUnit();
        m.centreWorld = cam->ScreenToWorldPoint(Vec3(w / 2.0f, h / 2.0f, 0)).xy();
        Node* strip = gc->paintItemButtonRoot.Get();
        for (size_t i = 0; i < strip->ChildCount(); ++i) {
            auto* button = strip->Child(i)->GetComponent<PaintItemButton>();
            if (!button || !button->spriteDatas || button->spriteDatas->empty()) continue;
            const Sprite picture = SpriteOf(button->spriteDatas->front().sprite);
            // The test presses stickers near their middle, and a transparent spot there could let
            // the press miss, so such buttons are passed over.
            if (!SolidAtMiddle(picture)) continue;
            const Rect r = strip->Child(i)->GetComponent<LayoutRect>()->ScreenRect();
            // ScreenRect measures y from the bottom while clicks count from the top. In a window
            // 800 high, a rect with y 20 and height 60 has its middle at 50, which gives a click
            // at 750.
            m.source = {static_cast<int>(r.x + r.w / 2), h - static_cast<int>(r.y + r.h / 2)};
            m.drop = gc->KeepInPicture(gc->paintItemRoot->Position()).xy();
            return;
        }
        FAIL() << "no source button with a solid picture";
    }

    Measured m;
};

// The world point of the last "PaintItem moved" line in the log.
bool LastMove(const std::string& log, Vec2& at) {
    // Searching from the end finds the newest move. Without such a line the function returns false
    // and leaves the caller's point as it was.
    const size_t line = log.rfind("PaintItem moved: ");
    if (line == std::string::npos) return false;
    const size_t open = log.find(" (", line);
    return open != std::string::npos &&
           std::sscanf(log.c_str() + open, " (%f, %f)", &at.x, &at.y) == 2;
}

// Each target gets two drags, out to the window's border and back to the middle. The game's log
// tells where the sticker stopped after each one, and that position is where the next press goes.
TEST_P(PictureAreaShapes, EveryControlInsideAndEveryStickerWithinReach) {
    const int w = GetParam().width, h = GetParam().height;
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    Measure();
    // A control found outside the window is a non-fatal failure in Measure, but it ends the test
    // here before any window is opened.
    ASSERT_FALSE(::testing::Test::HasFailure());
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e";
    fs::create_directories(dir / "data");
    e2e::XServer x;
    ASSERT_TRUE(x.Start(w, h)) << "Xvfb did not start";
    e2e::GameProcess game;
    // The --open argument counts scenes from one, the catalogue index from zero: index 0 is passed
    // as 1.
    ASSERT_TRUE(StartGame(game, x.Display(), dir / "data", dir / "game.out",
                          {"--window", shape, "--open", std::to_string(m.freeScene + 1)}))
        << ReadAll(dir / "game.out");
    const fs::path log = dir / "data" / "bixpainter.log";

    const fs::path keep = ShotsFolder(dir) / shape;
    fs::create_directories(keep);
    auto shot = [&](const std::string& name) {
        EXPECT_TRUE(game.Screenshot(keep / (name + ".png")));
    };

    const Vec2 middle{m.area.x + m.area.w / 2, m.area.y + m.area.h / 2};
    const Point home = ToScreen(middle);
    game.Click(m.source.x, m.source.y);
    const Point drop = ToScreen(m.drop);
    // The click on the source button makes the sticker at the drop point, and this drag takes it
    // to the middle. The logged position, not the intended one, then becomes the starting point
    // for the first target.
    game.Drag(drop.x, drop.y, home.x, home.y, 6);
    Vec2 at;
    ASSERT_TRUE(LastMove(ReadAll(log), at)) << "the new sticker was not picked up";
    shot("0-open");

    struct Target {
        const char* name;
        Point p;
    };
    // Each border target lies one pixel inside the window: pixels run from 0 to w - 1, so 1 and w
    // - 2 are the second column from either side.
    const Target targets[] = {{"top-left", {1, 1}},
                              {"top", {w / 2, 1}},
                              {"top-right", {w - 2, 1}},
                              {"right", {w - 2, h / 2}},
                              {"bottom-right", {w - 2, h - 2}},
                              {"bottom", {w / 2, h - 2}},
                              {"bottom-left", {1, h - 2}},
                              {"left", {1, h / 2}}};
    // Three pixels expressed in world units, so the allowance looks the same at each shape; at 100
    // pixels per unit it is 0.03.
    const float tolerance = 3 / m.pixelsPerUnit;
    int n = 1;
    for (const Target& t : targets) {
        const Point from = ToScreen(at);
        game.Drag(from.x, from.y, t.p.x, t.p.y, 6);
        Vec2 edge;
        ASSERT_TRUE(LastMove(ReadAll(log), edge));
        // The press lands on a whole pixel, slightly off the sticker's exact position, and the
        // sticker keeps that offset while dragged. The offset is added to the pointer's world
        // point before the result is kept inside the picture area.
        const Vec3 expected = KeepInside(m.area, Vec3(ToWorld(t.p) + (at - ToWorld(from))));
        EXPECT_NEAR(edge.x, expected.x, tolerance) << t.name;
        EXPECT_NEAR(edge.y, expected.y, tolerance) << t.name;
        // Only the corner names contain a hyphen, so the four corners are photographed and
        // numbered 1 to 4, between 0-open and 9-back.
        if (std::string(t.name).find('-') != std::string::npos)
            shot(std::to_string(n++) + "-" + t.name);
        // Picked up where it stopped and brought back.
        const Point there = ToScreen(edge);
        game.Drag(there.x, there.y, home.x, home.y, 6);
        ASSERT_TRUE(LastMove(ReadAll(log), at));
        // This is what proves the sticker was picked up. If the press missed it and no move was
        // logged, LastMove would return the edge position again, which is far from the middle, and
        // the check would fail.
        EXPECT_NEAR(at.x, middle.x + (edge.x - ToWorld(there).x), tolerance)
            << t.name << ": not picked up again";
        EXPECT_NEAR(at.y, middle.y + (edge.y - ToWorld(there).y), tolerance)
            << t.name << ": not picked up again";
    }
    shot("9-back");
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    std::cout << "screenshots in " << keep << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PictureAreaShapes, test::ScreenShapes(), test::ShapeName);

}  // namespace
}  // namespace app
