// A scene kept across a restart, in the real game: place two stickers in scene 0, save, take a
// picture and store it, quit; the next start shows the saved thumbnail on the chooser and
// opens the scene with the stickers where they were. Positions come from a headless run of
// the main scene at the same window size.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "support/TestRuntime.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::CentreOf;
using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;

struct SaveLayout {
    Point entry0, descriptionOk, solidSource, otherSource, drop, save, picture, previewSave;
};

class SaveAndPictureTest : public e2e::HeadlessLayoutTest {
  protected:
    SaveLayout Measure() {
        SaveLayout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        if (!gc) return l;
        // The dragged sticker's picture is solid at its middle, so the press at the drop point
        // lands on it wherever the scatter put it; the other one is never pressed.
        bool haveSolid = false, haveOther = false;
        for (size_t i = 0; i < gc->paintItemButtonRoot->ChildCount(); ++i) {
            Node* node = gc->paintItemButtonRoot->Child(i);
            auto* button = node->GetComponent<PaintItemButton>();
            if (!button || !button->spriteDatas || button->spriteDatas->empty()) continue;
            const SpriteData& first = button->spriteDatas->front();
            if (first.isAnimal) continue;  // animals hop away from where they were put
            const Sprite picture = SpriteOf(first.sprite);
            const bool solid = SolidAtMiddle(picture);
            if (solid && !haveSolid) {
                l.solidSource = CentreOf(node);
                haveSolid = true;
            } else if (!haveOther) {
                l.otherSource = CentreOf(node);
                haveOther = true;
            }
        }
        EXPECT_TRUE(haveSolid && haveOther) << "scene 0 needs a solid family and another one";
        l.drop = CentreOf(gc->paintItemRoot.Get());
        l.save = CentreOf(gc->saveSceneDataButton->GetNode());
        l.picture = CentreOf(gc->screenShotButton->GetNode());
        // The preview panel is laid out once it is shown.
        UiManager* ui = UiManager::Instance.Get();
        if (ui && ui->capturePanel && ui->captureSaveButton) {
            ui->capturePanel->SetActive(true);
            Step();
            l.previewSave = CentreOf(ui->captureSaveButton->GetNode());
        }
        return l;
    }
};

TEST_F(SaveAndPictureTest, SavedSceneComesBackAfterARestartAndThePictureLandsInPictures) {
    const SaveLayout l = Measure();
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GT(l.previewSave.x, 0) << "no save button in the preview panel";
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e-save";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const fs::path keep = ShotsFolder(dir);
    e2e::XServer x;
    ASSERT_TRUE(x.Start(e2e::kWidth, e2e::kHeight)) << "Xvfb did not start";
    const fs::path log = data / "bixpainter.log";

    // Starts the game and waits until the main scene is up behind the splash's fade.
    auto start = [&](e2e::GameProcess& game, const std::string& out) {
        return StartGame(game, x.Display(), data, dir / out);
    };
    // Waits up to ten seconds for something the game does in its own time (a busy machine).
    auto waitFor = [](const auto& done) {
        for (int i = 0; i < 100 && !done(); ++i) e2e::Pause(0.1);
        return done();
    };
    auto captures = [&] {
        const std::string lines = ReadAll(log);
        size_t n = 0;
        for (size_t at = lines.find("CaptureEnd"); at != std::string::npos;
             at = lines.find("CaptureEnd", at + 1))
            ++n;
        return n;
    };
    auto shot = [&](e2e::GameProcess& game, const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };

    const Point moved{l.drop.x - 320, l.drop.y + 60};
    fs::path firstChooser, empty, saved;
    {
        e2e::GameProcess game;
        ASSERT_TRUE(start(game, "game1.out")) << ReadAll(dir / "game1.out");
        firstChooser = shot(game, "1-chooser");
        game.Click(l.entry0.x, l.entry0.y);
        e2e::Pause(1.0);
        game.Click(l.descriptionOk.x, l.descriptionOk.y);
        e2e::Pause(0.5);
        empty = shot(game, "2-scene0");
        game.Click(l.solidSource.x, l.solidSource.y);
        game.Drag(l.drop.x, l.drop.y, moved.x, moved.y);
        game.Click(l.otherSource.x, l.otherSource.y);
        e2e::Pause(0.3);
        game.Click(l.save.x, l.save.y);
        EXPECT_TRUE(waitFor([&] { return captures() == 1; })) << "no thumbnail taken";
        e2e::Pause(2.0);  // the note closes after 1.25 s
        saved = shot(game, "3-saved");
        game.Click(l.picture.x, l.picture.y);
        EXPECT_TRUE(waitFor([&] { return captures() == 2; })) << "no picture taken";
        e2e::Pause(0.5);
        shot(game, "4-preview");
        game.Click(l.previewSave.x, l.previewSave.y);
        EXPECT_TRUE(waitFor([&] { return !fs::is_empty(PicturesDir()); }));
        shot(game, "5-picture-saved");
        EXPECT_TRUE(game.Running()) << ReadAll(dir / "game1.out");
        EXPECT_EQ(game.Stop(), 0);
    }
    const std::string firstRun = ReadAll(log);
    EXPECT_NE(firstRun.find("ScreenShotPath: " + data.string() + "/"), std::string::npos)
        << firstRun;  // the thumbnail
    EXPECT_NE(firstRun.find("ScreenShotPath: " + PicturesDir().string() + "/"), std::string::npos)
        << firstRun;  // the picture
    for (const Point& p : {moved, l.drop})
        EXPECT_GT(Changed(Picture(empty), Picture(saved), p), 0.2)
            << "no sticker at " << p.x << "," << p.y;

    const fs::path thumbnail = data / "SceneImage" / "0.png";
    ASSERT_TRUE(fs::exists(thumbnail));
    if (SDL_Surface* png = IMG_Load(thumbnail.c_str())) {
        EXPECT_EQ(png->w, e2e::kWidth);
        SDL_FreeSurface(png);
    } else {
        ADD_FAILURE() << "the thumbnail is not a picture: " << IMG_GetError();
    }
    std::vector<fs::path> pictures;
    for (const auto& e : fs::directory_iterator(PicturesDir())) pictures.push_back(e.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].filename().string().starts_with("BixPainter-1280x720-")) << pictures[0];
    EXPECT_EQ(pictures[0].extension(), ".png");

    // The next start: the thumbnail on the chooser, then the stickers back where they were.
    e2e::GameProcess game;
    ASSERT_TRUE(start(game, "game2.out")) << ReadAll(dir / "game2.out");
    const fs::path secondChooser = shot(game, "6-chooser-again");
    EXPECT_GT(Changed(Picture(firstChooser), Picture(secondChooser), l.entry0, 60), 0.2)
        << "scene 0's entry still shows its cover";
    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);  // the task is not done: the card is back
    e2e::Pause(0.5);
    const fs::path restored = shot(game, "7-restored");
    for (const Point& p : {moved, l.drop}) {
        EXPECT_GT(Changed(Picture(empty), Picture(restored), p), 0.2)
            << "no sticker back at " << p.x << "," << p.y;
        EXPECT_LT(Changed(Picture(saved), Picture(restored), p), 0.05)
            << "the sticker at " << p.x << "," << p.y << " is not as it was saved";
    }
    const std::string secondRun = ReadAll(log).substr(firstRun.size());
    EXPECT_EQ(secondRun.find("No Image: 0 :"), std::string::npos) << secondRun;
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game2.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace app
