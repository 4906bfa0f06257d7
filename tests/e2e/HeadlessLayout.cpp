/*
 * Gives the real-window tests a headless measurement of where things are, then a game process
 * running in its own X display. OpenScene reads click points from the scene loaded inside the
 * test, while StartInWindow brings up the display and hands over to StartGame, which follows the
 * game's log to learn when it is ready.
 */
#include "HeadlessLayout.h"

#include <cstdlib>

namespace app::e2e {

GameControl* HeadlessLayoutTest::OpenScene(int index, Point& entry, Point& descriptionOk) {
    LoadScene("scenes/MainScene.scene.json");
    Step(5);
    GameControl* gc = GameControl::Instance.Get();
    EXPECT_NE(gc, nullptr);
    // The chooser entry is measured before the scene loads; descriptionOk keeps the caller's value
    // when there is no Ok node.
    if (!gc || gc->chooseSceneItemRoot->ChildCount() <= static_cast<size_t>(index)) return nullptr;
    entry = CentreOf(gc->chooseSceneItemRoot->Child(static_cast<size_t>(index)));
    gc->curSceneIndex = index;
    gc->LoadCurScene();
    Step(5);
    if (Node* ok = gc->sceneDesPanel ? gc->sceneDesPanel->Find("Card/Ok") : nullptr)
        descriptionOk = CentreOf(ok);
    return gc;
}

bool HeadlessLayoutTest::StartGame(GameProcess& game, const std::string& display,
                                   const fs::path& data, const fs::path& out,
                                   const std::vector<std::string>& more) {
    const fs::path log = data / "bixpainter.log";
    const size_t before = ReadAll(log).size();
    if (!game.Start(BIX_GAME_EXE, display, data, PicturesDir(), out, more)) return false;
    if (!game.WaitForWindow(20)) return false;
    // Searching from the old log length ignores lines of an earlier run in the same folder. After
    // about ten seconds the wait ends without failing.
    for (int i = 0; i < 100 && ReadAll(log).find("picturePath: ", before) == std::string::npos; ++i)
        Pause(0.1);
    Pause(1.5);
    return true;
}

bool HeadlessLayoutTest::SolidAtMiddle(const Sprite& picture) {
    for (float dx : {-0.22f, 0.0f, 0.22f})
        for (float dy : {-0.22f, 0.0f, 0.22f})
            if (!picture.OpaqueAt({dx, dy})) return false;
    return true;
}

void HeadlessLayoutTest::StartInWindow(XServer& x, GameProcess& game,
                                       const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "data");
    ASSERT_TRUE(x.Start(kWidth, kHeight)) << "Xvfb did not start";
    // ASSERT leaves only this function, so callers must check HasFatalFailure themselves.
    ASSERT_TRUE(StartGame(game, x.Display(), dir / "data", dir / "game.out"))
        << ReadAll(dir / "game.out");
}

std::filesystem::path HeadlessLayoutTest::ShotsFolder(const std::filesystem::path& dir) {
    const char* shots = std::getenv("BIX_E2E_SHOTS");
    const std::filesystem::path keep = shots ? std::filesystem::path(shots) : dir / "shots";
    std::filesystem::create_directories(keep);
    return keep;
}

}  // namespace app::e2e
