// The parents' gate in the real game: Share in the picture preview shows the gate instead of
// handing the picture over; holding its button for three seconds fills the ring and shows the
// question; closing it shares nothing. Positions come from a headless run at the same size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"
#include "ui/ParentGate.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::CentreOf;
using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;

// Points in window pixels. Measure hands it back partly filled when a panel or button is missing,
// which is why the test checks share.x before using the rest.
struct GateLayout {
    Point entry0, descriptionOk, picture, share, hold, firstDot, word, close;
};

class ParentGateWindowTest : public e2e::HeadlessLayoutTest {
  protected:
    // Brings up each layer in the order a player meets it, with a Step after each so that the
    // layout is current before its nodes are measured. The preview panel is switched on directly,
    // and the gate is asked with an empty callback, so measuring takes no picture and shares
    // nothing.
    GateLayout Measure() {
        GateLayout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        UiManager* ui = UiManager::Instance.Get();
        if (!gc || !ui || !ui->capturePanel || !ui->captureShareButton) return l;
        l.picture = CentreOf(gc->screenShotButton->GetNode());
        ui->capturePanel->SetActive(true);
        Step();
        l.share = CentreOf(ui->captureShareButton->GetNode());
        ParentGate::Ask([] {});
        Step();
        Node* gate = ParentGate::Get().GetNode();
        l.hold = CentreOf(gate->Find("Panel/Hold/Button"));
        l.close = CentreOf(gate->Find("Panel/Close"));
        l.firstDot = CentreOf(gate->Find("Panel/Hold/Dot0"));
        // No node is looked up for this point: it is 150 pixels above the hold button, as y grows
        // downwards. A button at y 500 gives 350.
        l.word = {l.hold.x, l.hold.y - 150};
        return l;
    }
};

TEST_F(ParentGateWindowTest, ShareWaitsForTheGateWhoseHoldShowsTheQuestion) {
    const GateLayout l = Measure();
    // HasFailure also counts the non-fatal EXPECT inside OpenScene, which a check for fatal
    // failures alone would let through.
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GT(l.share.x, 0) << "no share button in the preview panel";
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e-gate";
    const fs::path data = dir / "data";
    const fs::path keep = ShotsFolder(dir);
    e2e::XServer x;
    e2e::GameProcess game;
    StartInWindow(x, game, dir);
    if (::testing::Test::HasFatalFailure()) return;
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };

    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    game.Click(l.picture.x, l.picture.y);
    e2e::Pause(1.0);
    game.Click(l.share.x, l.share.y);
    e2e::Pause(0.5);
    const fs::path asked = shot("gate-1-hold");

    // A real press held for longer than the gate asks.
    const std::string at = " --window " + game.Window() + " " + std::to_string(l.hold.x) + " " +
                           std::to_string(l.hold.y);
    // Press and release are separate commands so that the button stays down between them. The
    // pauses alone hold it for 1.5 + 2.0 = 3.5 seconds, past the three asked, and the first
    // screenshot falls about halfway round the ring.
    ASSERT_EQ(e2e::Run(x.Display(), "xdotool mousemove" + at + " mousedown 1"), 0);
    e2e::Pause(1.5);
    const fs::path half = shot("gate-2-ring-half");
    e2e::Pause(2.0);
    ASSERT_EQ(e2e::Run(x.Display(), "xdotool mouseup 1"), 0);
    e2e::Pause(0.3);
    const fs::path question = shot("gate-3-question");
    // Both comparisons start from the screenshot taken before the press, so a difference comes
    // from the hold itself.
    EXPECT_GT(Changed(Picture(asked), Picture(question), l.word, 60), 0.05)
        << "no word above where the hold button was";
    EXPECT_GT(Changed(Picture(asked), Picture(half), l.firstDot, 6), 0.2)
        << "the ring's first dot did not light";

    game.Click(l.close.x, l.close.y);
    e2e::Pause(0.5);
    shot("gate-4-closed");
    // The gate is closed with its question unanswered, so no Share folder may have appeared in the
    // game's data.
    EXPECT_FALSE(fs::exists(data / "Share")) << "shared without the gate";
    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
}

}  // namespace
}  // namespace app
