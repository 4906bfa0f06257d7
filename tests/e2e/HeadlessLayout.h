#pragma once
// The real-window tests measure first, in a headless run of the same main scene at the same
// window size, where the buttons they will press are.
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenCompare.h"
#include "XSession.h"
#include "platform/render/Sprite.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"

namespace app::e2e {

/// Screenshots of the game's screen into one folder, by name; each call gives the file.
struct Shots {
    GameProcess& game;
    std::filesystem::path folder;
    std::filesystem::path operator()(const std::string& name) const {
        const std::filesystem::path png = folder / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png)) << png;
        return png;
    }
};

class HeadlessLayoutTest : public test::TestRuntime {
  protected:
    /// Loads the main scene and opens scene `index` from the chooser; sets where its chooser
    /// entry and its description's Ok button are. Null when the scene cannot be opened.
    GameControl* OpenScene(int index, Point& entry, Point& descriptionOk);

    /// Starts the game in `display` with its data in `data` and this test's pictures folder,
    /// and waits until the main scene is up behind the splash's fade; false when no window came.
    bool StartGame(GameProcess& game, const std::string& display, const fs::path& data,
                   const fs::path& out, const std::vector<std::string>& more = {});

    /// True when the picture is opaque all around its middle, so a press near the point where
    /// its sticker was put lands on it wherever the scatter moved it.
    static bool SolidAtMiddle(const Sprite& picture);
    /// Starts `x` at the test window's size and the game in it with its data in dir/data,
    /// and waits until the main scene has come up behind the splash's fade (fatal failures
    /// otherwise).
    void StartInWindow(XServer& x, GameProcess& game, const std::filesystem::path& dir);
    /// Where screenshots go: BIX_E2E_SHOTS keeps them for a person to look at, else they go
    /// with the run's folder `dir`.
    static std::filesystem::path ShotsFolder(const std::filesystem::path& dir);
};

}  // namespace app::e2e
