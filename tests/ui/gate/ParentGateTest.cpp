/*
 * Checks the gate that stands between a child and an action meant for a parent: a long hold, then
 * picking the digit that a word names, then the caller's callback. The fixture's Ask counts passes
 * in one member, while ParentGateDriver plays the hold and the choice. The tests cover an early
 * release, wrong answers and the lock they lead to, refusal, the setting that turns the gate off,
 * and an address that opens only behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/scene/Node.h"
#include "platform/ui/TextLabel.h"
#include "support/OpenedAddresses.h"
#include "support/ParentGateDriver.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/ParentGate.h"
#include "ui/widgets/ImageChangeColor.h"

namespace app {
namespace {

class ParentGateTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        EmptyScene();
        Settings::Set("parent_gate", "true");
    }
    void TearDown() override {
        // One test sets this to false, so it is put back here to keep that value from carrying
        // over to a later test.
        Settings::Set("parent_gate", "true");
        TestRuntime::TearDown();
    }
    ParentGate& Gate() { return ParentGate::Get(); }
    void Ask() {
        ParentGate::Ask([this] { ++passed; });
        Step();
    }
    void HoldFor(double seconds) { driver.HoldFor(seconds); }
    void Choose(bool right) { driver.Choose(right); }
    std::string Shown(const char* path) {
        Node* n = Gate().GetNode()->Find(path);
        return n ? n->GetComponent<TextLabel>()->Text() : "";
    }

    test::PointerDriver pointer;
    // Declared after the pointer because it is built from it, and members are initialised in the
    // order of declaration.
    test::ParentGateDriver driver{pointer};
    int passed = 0;
};

TEST_F(ParentGateTest, PassesOnlyAfterTheHoldAndTheSpeltNumber) {
    // The answers are given in order, each after a finished hold; passed and open are the state
    // expected at the end.
    struct Case {
        const char* name;
        double hold;
        std::vector<bool> answers;
        int passed;
        bool open;
    };
    const Case cases[] = {
        {"full hold, right number", 3.2, {true}, 1, false},
        {"hold released early shows no question", 2.5, {}, 0, true},
        {"wrong number, then right", 3.2, {false, true}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passed = 0;
        Ask();
        ASSERT_TRUE(Gate().IsOpen());
        HoldFor(c.hold);
        for (bool right : c.answers) {
            ASSERT_TRUE(Gate().HoldDone());
            // The word names one of the three digits shown, and only that one.
            EXPECT_EQ(Shown("Panel/Question/Word"), ParentGate::Word(Gate().Target()));
            // For {false, true}: the wrong choice clears the hold and passes nothing, the hold is
            // done again, and the right choice then gives passed 1 and a closed gate.
            Choose(right);
            Step();
            if (!right) {
                EXPECT_EQ(passed, 0);
                EXPECT_FALSE(Gate().HoldDone()) << "a wrong answer asks for the hold again";
                HoldFor(3.2);
            }
        }
        if (c.answers.empty()) {
            EXPECT_FALSE(Gate().HoldDone());
        }
        EXPECT_EQ(passed, c.passed);
        EXPECT_EQ(Gate().IsOpen(), c.open);
        // The early release leaves the gate open, so it is closed here before the next case asks
        // again.
        Gate().Cancel();
    }
}

TEST_F(ParentGateTest, ThreeWrongAnswersLockItForAMinute) {
    Ask();
    // A wrong answer also drops the hold, so each round has to hold again before it can choose.
    for (int i = 0; i < 3; ++i) {
        HoldFor(3.2);
        Choose(false);
        Step();
    }
    EXPECT_FALSE(Gate().IsOpen());
    EXPECT_TRUE(Gate().IsLocked());

    Ask();  // asked again while locked: says so, cannot be held open
    EXPECT_EQ(Shown("Panel/Prompt"), "请一分钟后再试");
    EXPECT_FALSE(Gate().GetNode()->Find("Panel/Hold")->ActiveInHierarchy());
    Gate().Cancel();

    StepSeconds(59);
    EXPECT_TRUE(Gate().IsLocked());
    // Together with the 59 s this passes the full minute since the third mistake.
    StepSeconds(1.5);
    EXPECT_FALSE(Gate().IsLocked());
    Ask();
    HoldFor(3.2);
    Choose(true);
    Step();
    // One, not more: the Ask made while locked never called back.
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentGateTest, TheKioskSettingPassesAtOnceAndCancelNeverPasses) {
    int refused = 0;
    ParentGate::Ask([this] { ++passed; }, [&] { ++refused; });
    Step();
    ASSERT_TRUE(pointer.ClickButton("ParentGate/Panel/Close"));
    Step();
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(Gate().IsOpen());

    Settings::Set("parent_gate", "false");
    // With the gate turned off the callback runs inside Ask itself, so the count is up before any
    // Step.
    ParentGate::Ask([this] { ++passed; });
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(Gate().IsOpen());
}

TEST_F(ParentGateTest, AnAddressOpensOnlyPastTheGate) {
    test::OpenedAddresses opened(DataDir().parent_path());
    auto* link = EmptyScene().CreateNode("Link")->AddComponent<OpenUrl>();
    link->url = "https://example.org/parents";
    link->Open();
    Step();
    ASSERT_TRUE(Gate().IsOpen());
    EXPECT_FALSE(std::filesystem::exists(DataDir().parent_path() / "opened.txt"));
    driver.Pass();
    Step();
    EXPECT_EQ(opened.Wait(), "https://example.org/parents");
}

}  // namespace
}  // namespace app
