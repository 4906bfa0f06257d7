// The gallery in the real game with 300 pictures in the pictures folder, one of them damaged:
// the chooser's button opens the grid, the mouse wheel scrolls it, a click shows one picture
// over the whole screen and a swipe goes on to the next. Positions come from a headless run at
// the same size.
#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/gallery/Gallery.h"
#include "support/GeneratedPictures.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::Picture;
using e2e::Point;

constexpr int kPictures = 300;

struct GalleryLayout {
    Point button, grid, cell, picture;
};

class GalleryWindowTest : public e2e::HeadlessLayoutTest {
  protected:
    GalleryLayout Measure() {
        GalleryLayout l;
        LoadScene("scenes/MainScene.scene.json");
        Step(3);
        Gallery* g = Gallery::Instance.Get();
        if (!g || !g->openButton) return l;
        l.button = e2e::CentreOf(g->openButton->GetNode());
        g->Open();
        Step(2);
        l.grid = e2e::CentreOf(g->Screen()->Find("Grid/Pictures"));
        l.cell = e2e::CentreOf(g->Grid().CellNode(1));
        l.picture = e2e::CentreOf(g->Screen()->Find("Viewer"));
        return l;
    }
    static size_t FilesIn(const fs::path& folder) {
        std::error_code ec;
        size_t n = 0;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             ++it)
            ++n;
        return n;
    }
};

TEST_F(GalleryWindowTest, ThreeHundredPicturesScrollOpenAndSwipe) {
    test::WritePictures(PicturesDir(), kPictures - 1);
    // The newest cannot be read: its cell shows the placeholder.
    std::ofstream(PicturesDir() / test::PictureName(kPictures)) << "not a png";
    const GalleryLayout l = Measure();
    ASSERT_GT(l.button.x, 0) << "no gallery button on the chooser";
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e-gallery";
    e2e::XServer x;
    e2e::GameProcess game;
    StartInWindow(x, game, dir);
    if (::testing::Test::HasFatalFailure()) return;
    const e2e::Shots shot{game, ShotsFolder(dir)};
    const fs::path chooser = shot("gallery-0-chooser");

    game.Click(l.button.x, l.button.y);
    e2e::Pause(2.5);
    const fs::path grid = shot("gallery-1-grid");
    EXPECT_GT(e2e::Changed(Picture(chooser), Picture(grid), l.cell, 60), 0.5) << "no grid";
    const fs::path thumbnails = dir / "cache" / "bixpainter" / "thumbnails";
    const size_t made = FilesIn(thumbnails);
    EXPECT_GT(made, 0u) << "no thumbnail cached";
    EXPECT_LT(made, 40u) << "thumbnails made for rows out of view";

    const std::string at = " --window " + game.Window() + " " + std::to_string(l.grid.x) + " " +
                           std::to_string(l.grid.y);
    ASSERT_EQ(e2e::Run(x.Display(), "xdotool mousemove" + at), 0);
    e2e::Pause(0.15);
    ASSERT_EQ(e2e::Run(x.Display(), "xdotool click --repeat 12 --delay 30 5"), 0);
    e2e::Pause(2.0);
    const fs::path scrolled = shot("gallery-2-scrolled");
    EXPECT_GT(e2e::Changed(Picture(grid), Picture(scrolled), l.cell, 60), 0.3) << "did not scroll";
    EXPECT_GT(FilesIn(thumbnails), made) << "no thumbnails for the rows scrolled to";

    game.Click(l.cell.x, l.cell.y);
    e2e::Pause(1.5);
    const fs::path opened = shot("gallery-3-picture");
    EXPECT_GT(e2e::Changed(Picture(scrolled), Picture(opened), l.picture, 100), 0.5)
        << "no picture over the screen";

    game.Drag(l.picture.x + 300, l.picture.y, l.picture.x - 300, l.picture.y);
    e2e::Pause(1.5);
    const fs::path swiped = shot("gallery-4-swiped");
    // Above the light band every picture has, where its own colour shows.
    const Point colour{l.picture.x, 90};
    EXPECT_GT(e2e::Changed(Picture(opened), Picture(swiped), colour, 50), 0.5)
        << "the swipe showed no other picture";

    const std::string log = e2e::ReadAll(dir / "data" / "bixpainter.log");
    EXPECT_NE(log.find("Gallery: 300 pictures"), std::string::npos);
    EXPECT_TRUE(game.Running()) << e2e::ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace app
