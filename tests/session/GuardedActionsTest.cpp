// Every action a young child must not take alone waits for the parents' gate: closing the gate
// does nothing, passing it does what was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogue/GameSettings.h"
#include "platform/core/Settings.h"
#include "platform/runtime/Runtime.h"
#include "session/ParentsCornerFixture.h"
#include "support/OpenedAddresses.h"
#include "ui/UiManager.h"
#include "ui/widgets/ImageChangeColor.h"

namespace app {
namespace {

// Runs six guarded actions through one table and one loop. Each row brings the game to the point
// just before its action, asks for it, and can tell whether it has happened. For every row the
// loop starts the main scene afresh, asks, closes the gate and expects no effect, then passes the
// gate and expects the effect. The asking step therefore has to work twice in a row on the same
// scene.
class GuardedActionsTest : public test::ParentsCornerFixture {};

TEST_F(GuardedActionsTest, EachRefusesWithoutTheGateAndProceedsPastIt) {
    test::OpenedAddresses opened(DataDir().parent_path());
    const std::filesystem::path address = DataDir().parent_path() / "opened.txt";
    struct Case {
        const char* name;
        std::function<void()> setUp;  // up to the action, nothing guarded yet
        std::function<void()> ask;    // the child's press
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"the parents' corner", [] {}, [&] { Press("Canvas/StartPanel/Parents"); },
         [] { return ParentsCorner::Get().IsOpen(); }},
        {"sharing a picture",
         [&] {
             Open(0);
             Press("Canvas/GamePanel/Picture");
         },
         [&] { Press("Canvas/CapturePanel/Share"); },
         [&] { return !At("Canvas/CapturePanel")->ActiveInHierarchy(); }},
        {"opening an address", [] {},
         [&] {
             auto* link = At("Canvas")->CreateChild("Link")->AddComponent<OpenUrl>();
             link->url = "https://example.org/parents";
             link->Open();
             Step();
         },
         [&] { return opened.Wait() == "https://example.org/parents"; }},
        {"clearing all progress", [&] { OpenCorner(); }, [&] { Corner("Clear"); },
         [&] { return At("ParentsCorner/Panel/Confirm")->ActiveInHierarchy(); }},
        {"leaving a scene in small-child mode",
         [&] {
             Settings::PutBool(game_settings::kSmallChildMode, true);
             Open(0);
         },
         [&] { Press("Canvas/GamePanel/Back"); },
         [&] { return At("Canvas/StartPanel")->ActiveInHierarchy(); }},
        {"quitting after a failed load",
         [&] { GameDataManager::showLoadErrorTip(GameDataManager::kLoadErrorTip); },
         [&] {
             // The close button is addressed by the name of the newest tip, the last child. The
             // count is checked first because 0 - 1 would wrap round to a huge index; a failed
             // check leaves only this lambda, not the test.
             Node* tips = At("Canvas/TipsRoot");
             ASSERT_GT(tips->ChildCount(), 0u);
             Node* tip = tips->Child(tips->ChildCount() - 1);
             Press("Canvas/TipsRoot/" + tip->Name() + "/Close");
         },
         [] { return Runtime::Get().QuitRequested(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The small-child row turns this setting on, so it is put back before each start and
        // cannot reach a later row.
        Settings::PutBool(game_settings::kSmallChildMode, false);
        StartMainScene();
        c.setUp();
        c.ask();
        EXPECT_TRUE(GateOpen());
        EXPECT_FALSE(c.done()) << "done before the gate";
        CancelGate();
        Step(2);
        EXPECT_FALSE(c.done()) << "done though the gate was closed";
        if (!GateOpen()) c.ask();  // a refused quit asks again by itself
        gate_.Pass();
        Step(2);
        EXPECT_TRUE(c.done()) << "not done past the gate";
        // The corner may still be open after a row that used it, and the next row must begin with
        // it shut.
        ParentsCorner::Get().Close();
    }
}

}  // namespace
}  // namespace app
