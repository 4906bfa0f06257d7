// The parents' corner in the real game: the chooser's corner button asks the gate; past it the
// corner opens, in Chinese and in English; lowering the music to half is heard at half the
// level (OpenAL Soft's wave writer records what the game plays); small-child mode's scene
// shows only the strip, delete, undo, the camera and Back, and Back asks the gate.
// Positions come from a headless run at the same size.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "HeadlessLayout.h"
#include "ScreenCompare.h"
#include "XSession.h"
#include "session/GameControl.h"
#include "support/TestRuntime.h"
#include "support/WaveListening.h"
#include "ui/ParentGate.h"
#include "ui/ParentsCorner.h"
#include "ui/UiManager.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using e2e::CentreOf;
using e2e::Changed;
using e2e::Picture;
using e2e::Point;
using e2e::ReadAll;

struct CornerLayout {
    Point entry0, descriptionOk, parents, hold, gateClose;
    std::array<Point, 3> choices;
    Point musicMinus, musicTest, english, chinese, smallChild, clear, close, title;
    Point copy, moveUp, deleteButton, undo, back;
};

class ParentsCornerWindowTest : public e2e::HeadlessLayoutTest {
  protected:
    CornerLayout Measure() {
        CornerLayout l;
        GameControl* gc = OpenScene(0, l.entry0, l.descriptionOk);
        if (!gc) return l;
        auto game = [&](const char* path) {
            return CentreOf(Scene::Active()->Find(std::string("Canvas/GamePanel/") + path));
        };
        l.copy = game("Copy");
        l.moveUp = game("MoveUp");
        l.deleteButton = game("Delete");
        l.undo = game("Undo");
        l.back = game("Back");
        UiManager::Instance->gamePanel->SetActive(false);
        UiManager::Instance->startPanel->SetActive(true);
        Step();
        l.parents = CentreOf(Scene::Active()->Find("Canvas/StartPanel/Parents"));
        ParentGate::Ask([] {});
        Step();
        Node* gate = ParentGate::Get().GetNode();
        l.hold = CentreOf(gate->Find("Panel/Hold/Button"));
        l.gateClose = CentreOf(gate->Find("Panel/Close"));
        for (size_t i = 0; i < l.choices.size(); ++i)
            l.choices[i] = CentreOf(gate->Find("Panel/Question/Choice" + std::to_string(i)));
        ParentGate::Get().Cancel();
        ParentsCorner::Get().Open();
        Step();
        Node* corner = ParentsCorner::Get().GetNode();
        auto at = [&](const char* path) {
            return CentreOf(corner->Find(std::string("Panel/") + path));
        };
        l.musicMinus = at("Music/Minus");
        l.musicTest = at("Music/Test");
        l.english = at("Language/English");
        l.chinese = at("Language/Chinese");
        l.smallChild = at("SmallChild/Switch");
        l.clear = at("Clear");
        l.close = at("Close");
        l.title = at("Title");
        return l;
    }

    // A real press on the gate's button held well past the gate's three seconds: on a loaded
    // machine slow frames count less than the time they take.
    static void HoldGate(e2e::XServer& x, e2e::GameProcess& game, const CornerLayout& l) {
        const std::string at = " --window " + game.Window() + " " + std::to_string(l.hold.x) + " " +
                               std::to_string(l.hold.y);
        e2e::Run(x.Display(), "xdotool mousemove" + at + " mousedown 1");
        e2e::Pause(ParentGate::kHoldSeconds + 2.0);
        e2e::Run(x.Display(), "xdotool mouseup 1");
        e2e::Pause(0.3);
    }
    // Waits (up to ten seconds) until the window around `at` no longer looks as in `before`:
    // leaving a picture waits for its files, longer on a busy machine.
    static void WaitForChange(e2e::GameProcess& game, const fs::path& before, Point at,
                              const fs::path& scratch) {
        for (int i = 0; i < 40; ++i) {
            if (game.Screenshot(scratch) && Changed(Picture(before), Picture(scratch), at) > 0.2)
                return;
            e2e::Pause(0.25);
        }
    }
    // Which of the shown choices the gate asked for, as its log line says ("asked for 4 among
    // 3 4 9"), after `from` in the log; the first when there is no such line.
    static size_t AskedChoice(const std::string& log, size_t from) {
        const std::string mark = "Parents' gate: asked for ";
        const size_t at = log.rfind(mark);
        if (at == std::string::npos || at < from) return 0;
        std::istringstream line(log.substr(at + mark.size()));
        std::string asked, among, choice;
        line >> asked >> among;
        for (size_t i = 0; line >> choice; ++i)
            if (choice == asked) return i;
        return 0;
    }
    // Passes the gate as a parent: holds, then presses the number asked.
    static bool PassGate(e2e::XServer& x, e2e::GameProcess& game, const CornerLayout& l,
                         const fs::path& log, const std::string& done) {
        const size_t before = ReadAll(log).size();
        HoldGate(x, game, l);
        const Point& choice = l.choices.at(AskedChoice(ReadAll(log), before));
        game.Click(choice.x, choice.y);
        for (int i = 0; i < 30; ++i) {
            e2e::Pause(0.1);
            if (ReadAll(log).find(done, before) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ParentsCornerWindowTest, ThroughTheGateIntoTheCornerTheMusicAtHalfAndSmallChildMode) {
    const CornerLayout l = Measure();
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GT(l.parents.x, 0) << "no corner button on the chooser";
    Runtime::Get().Shutdown();

    const fs::path dir = DataDir().parent_path() / "e2e-corner";
    const fs::path data = dir / "data";
    const fs::path keep = ShotsFolder(dir);
    const fs::path wav = dir / "out.wav";
    fs::create_directories(dir);
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers=wave\nchannels=mono\n[wave]\nfile=" << wav.string() << "\n";
    e2e::XServer x;
    e2e::GameProcess game;
    game.environment = {{"ALSOFT_DRIVERS", "wave"},
                        {"ALSOFT_CONF", (dir / "alsoft.conf").string()},
                        {"ALSOFT_LOGLEVEL", "1"},
                        {"LANGUAGE", "zh_CN"}};
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    StartInWindow(x, game, dir);
    if (::testing::Test::HasFatalFailure()) return;
    const fs::path log = data / "bixpainter.log";
    auto shot = [&](const std::string& name) {
        const fs::path png = keep / (name + ".png");
        EXPECT_TRUE(game.Screenshot(png));
        return png;
    };
    auto recorded = [&] { return std::chrono::duration<double>(clock::now() - started).count(); };

    // The scene as it is normally, to compare small-child mode's with.
    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    const fs::path normal = shot("corner-0-scene-normal");
    game.Click(l.back.x, l.back.y);
    WaitForChange(game, normal, l.parents, dir / "now.png");
    const fs::path chooser = shot("corner-1-chooser");

    game.Click(l.parents.x, l.parents.y);
    WaitForChange(game, chooser, l.hold, dir / "now.png");
    shot("corner-1-gate");
    ASSERT_TRUE(PassGate(x, game, l, log, "Parents' corner opened")) << ReadAll(dir / "game.out");
    const fs::path chinese = shot("corner-2-zh");

    // The music from its start at full level, then at half.
    game.Click(l.musicTest.x, l.musicTest.y);
    const double fullAt = recorded();
    e2e::Pause(3.0);
    for (int i = 0; i < 5; ++i) {
        game.Click(l.musicMinus.x, l.musicMinus.y);
        e2e::Pause(0.15);
    }
    game.Click(l.musicTest.x, l.musicTest.y);
    const double halfAt = recorded();
    e2e::Pause(3.0);

    game.Click(l.english.x, l.english.y);
    e2e::Pause(0.5);
    const fs::path english = shot("corner-3-en");
    EXPECT_GT(Changed(Picture(chinese), Picture(english), l.title, 40), 0.05)
        << "the title did not change language";
    // Clearing asks the gate again, now in English with the number spelt in English.
    game.Click(l.clear.x, l.clear.y);
    e2e::Pause(0.5);
    HoldGate(x, game, l);
    shot("corner-3-en-gate-question");
    game.Click(l.gateClose.x, l.gateClose.y);
    e2e::Pause(0.3);
    game.Click(l.chinese.x, l.chinese.y);
    e2e::Pause(0.3);
    game.Click(l.smallChild.x, l.smallChild.y);
    e2e::Pause(0.3);
    shot("corner-4-small-child-on");
    game.Click(l.close.x, l.close.y);
    e2e::Pause(0.5);

    game.Click(l.entry0.x, l.entry0.y);
    e2e::Pause(1.0);
    game.Click(l.descriptionOk.x, l.descriptionOk.y);
    e2e::Pause(0.5);
    const fs::path small = shot("corner-5-scene-small-child");
    EXPECT_GT(Changed(Picture(normal), Picture(small), l.copy, 20), 0.3) << "copy still shown";
    EXPECT_GT(Changed(Picture(normal), Picture(small), l.moveUp, 20), 0.3) << "moves still shown";
    for (const Point& kept : {l.deleteButton, l.undo, l.back})
        EXPECT_LT(Changed(Picture(normal), Picture(small), kept, 20), 0.1) << "a kept command";
    game.Click(l.back.x, l.back.y);
    e2e::Pause(0.5);
    const fs::path asked = shot("corner-6-back-asks-the-gate");
    EXPECT_GT(Changed(Picture(small), Picture(asked), l.hold, 40), 0.5) << "Back left at once";
    game.Click(l.gateClose.x, l.gateClose.y);
    e2e::Pause(0.3);

    EXPECT_TRUE(game.Running()) << ReadAll(dir / "game.out");
    EXPECT_EQ(game.Stop(), 0);
    const test::WaveLevel full = test::MeasureWave(wav, fullAt + 0.4, 2.2);
    const test::WaveLevel half = test::MeasureWave(wav, halfAt + 0.4, 2.2);
    ASSERT_GT(full.rms, 0.01) << "no music heard";
    EXPECT_NEAR(half.rms / full.rms, 0.5, 0.08) << full.rms << " then " << half.rms;
    const std::string settings = ReadAll(data / "config" / "bixpainter" / "settings.json");
    EXPECT_NE(settings.find("\"music_volume\": 50"), std::string::npos) << settings;
}

}  // namespace
}  // namespace app
