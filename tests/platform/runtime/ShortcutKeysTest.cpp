// F11 and Escape reach the runtime as real SDL key events through the event queue.
#include <SDL.h>

#include <string>

#include "platform/runtime/BackCommand.h"
#include "platform/scene/Node.h"
#include "support/TestRuntime.h"

namespace app::test {
namespace {

class ShortcutKeysTest : public TestRuntime {
  protected:
    // Queues the key for the runtime's own window and steps one frame, so the key has been handled
    // on return. A failed ASSERT leaves only this helper; the calling test goes on.
    void Press(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.repeat = repeat ? 1 : 0;
        e.key.windowID = SDL_GetWindowID(Runtime::Get().Window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Step();
    }
};

// A held key sends repeats flagged in the event. If they counted as presses, the second Press
// would switch back to a window.
TEST_F(ShortcutKeysTest, F11TogglesFullScreenAndIgnoresKeyRepeat) {
    Runtime& runtime = Runtime::Get();
    ASSERT_FALSE(runtime.Fullscreen());
    Press(SDLK_F11);
    EXPECT_TRUE(runtime.Fullscreen());
    Press(SDLK_F11, /*repeat=*/true);
    EXPECT_TRUE(runtime.Fullscreen());
    Press(SDLK_F11);
    EXPECT_FALSE(runtime.Fullscreen());
}

TEST_F(ShortcutKeysTest, EscapeRunsTheBackCommandOfTheNewestShownScreen) {
    Scene& scene = EmptyScene();
    Node& gamePanel = *scene.CreateNode("GamePanel");
    Node& dialog = *scene.CreateNode("Dialog");
    dialog.SetActive(false);
    int panelBacks = 0, dialogBacks = 0;
    // The panel's node and command both come before the dialog's, so the dialog is the newer by
    // either order.
    BackCommand::Set(gamePanel, [&] { ++panelBacks; });
    BackCommand::Set(dialog, [&] { ++dialogBacks; });

    Press(SDLK_ESCAPE);  // the dialog is hidden: the panel's command runs
    EXPECT_EQ(panelBacks, 1);
    dialog.SetActive(true);
    // The system back key, as on Android, takes the same path as Escape.
    Press(SDLK_AC_BACK);  // the newer, shown dialog takes the key
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_EQ(panelBacks, 1);

    // The node is destroyed without clearing its command. After the frame step the command must no
    // longer take the key, so the panel's count goes from 1 to 2.
    Destroy(&dialog);
    Step();
    Press(SDLK_ESCAPE);
    EXPECT_EQ(panelBacks, 2);

    gamePanel.SetActive(false);  // the chooser is shown: Escape does nothing
    Press(SDLK_ESCAPE);
    EXPECT_EQ(panelBacks, 2);
    EXPECT_FALSE(BackCommand::Invoke());
}

TEST_F(ShortcutKeysTest, SettingAgainReplacesAndClearRemoves) {
    Node& panel = *EmptyScene().CreateNode("GamePanel");
    std::string ran;
    BackCommand::Set(panel, [&] { ran += "a"; });
    BackCommand::Set(panel, [&] { ran += "b"; });
    EXPECT_TRUE(BackCommand::Invoke());
    // "ab" here would mean that the first action had been kept beside the second.
    EXPECT_EQ(ran, "b");
    BackCommand::Clear(panel);
    EXPECT_FALSE(BackCommand::Invoke());
}

TEST_F(ShortcutKeysTest, AnActionMayReplaceItselfWhileRunning) {
    Node& panel = *EmptyScene().CreateNode("GamePanel");
    int runs = 0;
    // The action removes its own entry while it is still running, so the entry's removal must not
    // upset the call in progress. The second Escape finds no command, which leaves the count at 1.
    BackCommand::Set(panel, [&] {
        ++runs;
        BackCommand::Clear(panel);
    });
    Press(SDLK_ESCAPE);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace app::test
