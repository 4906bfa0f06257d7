// The gallery in the shipped main scene: opened from the chooser's button, the grid of the
// pictures saved, the full-screen view with its swipes and keys, the slideshow's music and
// deleting behind the parents' gate.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/Settings.h"
#include "platform/runtime/LoadingWorker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextureWidget.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "session/gallery/Gallery.h"
#include "session/gallery/PictureScenes.h"
#include "sound/SoundManager.h"
#include "support/GeneratedPictures.h"
#include "support/ParentGateDriver.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/ParentGate.h"

namespace app {
namespace {
namespace fs = std::filesystem;

class GalleryTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // Switches the gate on explicitly, because the deleting test depends on it being asked.
        Settings::Set("parent_gate", "true");
    }
    // Writes the pictures before the scene loads and returns the gallery found in it. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    Gallery& Start(int pictures) {
        files = test::WritePictures(PicturesDir(), pictures);
        LoadScene("scenes/MainScene.scene.json");
        Step(3);
        EXPECT_TRUE(Gallery::Instance);
        return *Gallery::Instance.Get();
    }
    void OpenFromChooser() {
        ASSERT_TRUE(pointer.ClickButton("Canvas/StartPanel/Gallery"));
        Settle();
    }
    // Until the loading worker is done and its results reached the screen.
    void Settle() {
        // The frames inside the loop let finished results reach the screen while the worker goes
        // on. The 600 rounds of 2 ms bound the wait, so a stuck worker ends in a failed check and
        // not in a hang.
        for (int i = 0; i < 600 && LoadingWorker::Pending() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        Step(2);
    }
    std::string Shown(Gallery& g) const { return g.Pictures()[g.Current()].path.filename(); }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Step();
    }

    // Mouse wheel steps (negative: towards the user) with the mouse between two columns.
    void Wheel(int steps) {
        // The motion event goes first and gets a frame of its own, so that the mouse is already
        // over the grid when the wheel turns.
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.windowID = SDL_GetWindowID(Runtime::Get().Window());
        m.motion.x = 640;
        m.motion.y = 400;
        SDL_PushEvent(&m);
        Step();
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.windowID = m.motion.windowID;
        w.wheel.y = steps;
        // Filled in along with the whole-number field, so it makes no difference which of the two
        // the reader of the event uses.
        w.wheel.preciseY = static_cast<float>(steps);
        SDL_PushEvent(&w);
        Step();
    }

    // Oldest first, the reverse of the gallery's order: after Start(5), files[4] is picture 0 and
    // files[0] is picture 4.
    std::vector<fs::path> files;
    test::PointerDriver pointer;
    // Has to stay below pointer, since members are initialised in the order of their declaration
    // and this one is built from it.
    test::ParentGateDriver gate{pointer};
};

TEST_F(GalleryTest, TheChooserButtonShowsTheNewestFirstWithCellsOnlyForRowsInView) {
    Gallery& g = Start(60);
    // A damaged picture among them shows as a placeholder and stops nothing.
    std::ofstream(PicturesDir() / test::PictureName(70)) << "not a png";
    OpenFromChooser();
    ASSERT_TRUE(g.IsOpen());
    EXPECT_FALSE(g.chooser->ActiveSelf());
    ASSERT_EQ(g.Pictures().size(), 61u);
    // Number 70 is later than the 60 written by Start, so the damaged file comes first and pushes
    // files[59], the newest good one, to index 1.
    EXPECT_EQ(g.Pictures()[0].path.filename(), test::PictureName(70));
    EXPECT_EQ(g.Pictures()[1].path, files[59]);

    gallery::GalleryGrid& grid = g.Grid();
    // The grid reuses a limited set of cells: with 61 pictures, fewer than 30 cells exist, and the
    // loader holds no more thumbnails than there are cells.
    EXPECT_LT(grid.CellCount(), 30u) << "cells for rows out of view";
    EXPECT_LE(g.Loader().Held(), grid.CellCount());
    size_t broken = 0, pictured = 0;
    for (size_t c = 0; c < grid.CellCount(); ++c) {
        Node* cell = grid.CellNode(c);
        // Cells not in use stay in the list but inactive, so they are left out of both counts.
        if (!cell->ActiveSelf()) continue;
        if (cell->Find("Broken")->ActiveSelf()) ++broken;
        if (cell->Find("Picture")->GetComponent<TextureWidget>()->GetTexture()) ++pictured;
    }
    EXPECT_EQ(broken, 1u);
    EXPECT_GT(pictured, 8u);
    EXPECT_TRUE(Log::Contains("Cannot show the picture"));

    // The wheel scrolls from anywhere over the grid, the gaps between cells too.
    Wheel(-3);
    EXPECT_GT(grid.Scroll()->NormalizedPosition().y, 0);
    // Scrolled to the end, the same cells show the oldest pictures.
    grid.Scroll()->SetNormalizedPosition({0, 1});
    Settle();
    // Index 60 is the last of the 61 pictures, so some cell has to have been given it after the
    // scroll.
    bool oldestShown = false;
    for (size_t c = 0; c < grid.CellCount(); ++c)
        oldestShown = oldestShown || grid.CellPicture(c) == 60;
    EXPECT_TRUE(oldestShown);
    EXPECT_LT(grid.CellCount(), 30u);

    Key(SDLK_ESCAPE);
    EXPECT_FALSE(g.IsOpen());
    EXPECT_TRUE(g.chooser->ActiveSelf());
}

TEST_F(GalleryTest, ATapShowsOnePictureAndSwipesAndArrowsGoOn) {
    Gallery& g = Start(5);
    OpenFromChooser();
    // The cell's number matches the picture's index here, so Cell1 opens the second newest.
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Grid/Pictures/Content/Cell1"));
    Settle();
    ASSERT_TRUE(g.PictureShown());
    EXPECT_EQ(g.Current(), 1u);
    auto* full = g.Screen()->Find("Viewer/Picture")->GetComponent<TextureWidget>();
    EXPECT_EQ(full->GetTexture().Width(), 640) << "the full picture, not its thumbnail";

    pointer.Drag({900, 360}, {300, 370});  // to the left: the next, older picture
    EXPECT_EQ(g.Current(), 2u);
    pointer.Drag({300, 360}, {900, 350});
    EXPECT_EQ(g.Current(), 1u);
    // 20 pixels against the 600 of the swipes above: the picture must stay.
    pointer.Drag({640, 360}, {660, 360});  // too short to be a swipe
    EXPECT_EQ(g.Current(), 1u);
    Key(SDLK_RIGHT);
    EXPECT_EQ(g.Current(), 2u);
    // From index 2 the three presses go to 1, to 0 and then round to 4, the last of five.
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    Key(SDLK_LEFT);
    EXPECT_EQ(g.Current(), 4u) << "from the newest back round to the oldest";

    // Back goes one level at a time: from the picture to the grid, then from the grid out of the
    // gallery.
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Viewer/Back"));
    EXPECT_FALSE(g.PictureShown());
    EXPECT_TRUE(g.IsOpen());
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Grid/Back"));
    EXPECT_FALSE(g.IsOpen());
}

TEST_F(GalleryTest, TheSlideshowPlaysEachPicturesSceneMusic) {
    Gallery& g = Start(2);
    GameControl* gc = GameControl::Instance.Get();
    ASSERT_TRUE(gc && gc->sceneDataList.size() > 1);
    // Only files[1] gets a scene; files[0] stays without one and serves as the case of the unknown
    // scene.
    gallery::PictureScenes::Record(files[1], 1);  // the newest shows scene 1
    OpenFromChooser();
    SoundManager* sound = SoundManager::Instance.Get();
    ASSERT_TRUE(sound && sound->bgmAudio);
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Grid/Slideshow"));
    ASSERT_TRUE(g.SlideshowPlaying());
    EXPECT_EQ(g.Current(), 0u);
    EXPECT_EQ(sound->bgmAudio->clip->Path(), gc->sceneDataList[1]->bgm);
    // Just over one slide's time, so the show moves on exactly once, from 0 to 1.
    StepSeconds(g.slideSeconds + 0.1);
    EXPECT_EQ(g.Current(), 1u);
    // With no scene known, the music falls back to the sound manager's own default clip.
    EXPECT_EQ(sound->bgmAudio->clip, sound->bgm) << "a picture of no known scene";
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Viewer/Actions/Slideshow"));
    EXPECT_FALSE(g.SlideshowPlaying());
    // Waits as long as before: a show still running would have left picture 1 by now.
    StepSeconds(g.slideSeconds + 0.1);
    EXPECT_EQ(g.Current(), 1u);
}

// The replay button shows for a picture whose scene is known and hands that scene to the
// program's replay once the gallery is closed.
TEST_F(GalleryTest, AReplayOfThePicturesSceneOnlyWhereTheSceneIsKnown) {
    Gallery& g = Start(2);
    gallery::PictureScenes::Record(files[1], 1);  // the newest shows scene 1
    std::vector<int> replayed;
    // The hook lives outside the test and holds a reference to the local vector, so it is reset at
    // the end, before the vector goes away.
    Keepsakes().replay = [&](int scene) { replayed.push_back(scene); };
    OpenFromChooser();
    g.ShowPicture(1);
    const Node* button = g.Viewer().Actions()->Find("Replay");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf()) << "a picture of no known scene";
    g.ShowPicture(0);
    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Viewer/Actions/Replay"));
    EXPECT_EQ(replayed, std::vector<int>{1});
    EXPECT_FALSE(g.IsOpen());
    Keepsakes().replay = nullptr;
}

TEST_F(GalleryTest, DeletingNeedsTheGateAndTakesTheThumbnailToo) {
    Gallery& g = Start(3);
    OpenFromChooser();
    g.ShowPicture(0);
    Settle();
    // A copy, not a reference: the entry leaves the gallery's list when the picture is deleted,
    // and its path is still needed afterwards.
    const gallery::PictureFile picture = g.Pictures()[0];
    const fs::path thumbnail = g.Loader().Cache().FileFor(picture);
    ASSERT_TRUE(fs::exists(thumbnail));

    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Viewer/Actions/Delete"));
    ASSERT_TRUE(ParentGate::Get().IsOpen());
    // Cancelling comes first, while everything still exists, to show that opening the gate alone
    // deletes nothing.
    ParentGate::Get().Cancel();
    Step();
    EXPECT_TRUE(fs::exists(picture.path)) << "deleted without the gate";
    EXPECT_TRUE(fs::exists(thumbnail));
    EXPECT_EQ(g.Pictures().size(), 3u);

    ASSERT_TRUE(pointer.ClickButton("Gallery/Screen/Viewer/Actions/Delete"));
    gate.Pass();
    Step();
    EXPECT_FALSE(fs::exists(picture.path));
    EXPECT_FALSE(fs::exists(thumbnail));
    ASSERT_EQ(g.Pictures().size(), 2u);
    EXPECT_TRUE(g.PictureShown());
    // The deleted picture was files[2] at index 0; the list closes up, so index 0 now means
    // files[1].
    EXPECT_EQ(g.Pictures()[g.Current()].path, files[1]) << "the next picture takes its place";
    EXPECT_TRUE(fs::exists(files[0]) && fs::exists(files[1]));
}

}  // namespace
}  // namespace app
