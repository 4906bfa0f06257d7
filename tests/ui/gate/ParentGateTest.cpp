#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "platform/scene/Node.h"
#include "platform/ui/TextLabel.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/ParentGate.h"

namespace bix {
namespace {

class ParentGateTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        EmptyScene();
        Settings::Set("parent_gate", "true");
    }
    void TearDown() override {
        Settings::Set("parent_gate", "true");
        TestRuntime::TearDown();
    }
    ParentGate& Gate() { return ParentGate::Get(); }
    void Ask() {
        ParentGate::Ask([this] { ++passed; });
        Step();
    }
    /// Holds the gate's button for `seconds` of real time, then lets go.
    void HoldFor(double seconds) {
        Vec2 at;
        ASSERT_TRUE(test::PointerDriver::NodeScreenCenter("ParentGate/Panel/Hold/Button", at));
        pointer.Press(at);
        pointer.Hold(static_cast<int>(seconds * 60));
        pointer.Release();
    }
    /// Presses the choice showing the target digit, or one that does not.
    void Choose(bool right) {
        const std::string target = std::to_string(Gate().Target());
        for (int i = 0; i < 3; ++i) {
            const std::string path = "ParentGate/Panel/Question/Choice" + std::to_string(i);
            Node* text =
                Gate().GetNode()->Find("Panel/Question/Choice" + std::to_string(i) + "/Text");
            ASSERT_NE(text, nullptr);
            if ((text->GetComponent<TextLabel>()->Text() == target) == right) {
                ASSERT_TRUE(pointer.ClickButton(path));
                return;
            }
        }
        FAIL() << "no such choice";
    }
    std::string Shown(const char* path) {
        Node* n = Gate().GetNode()->Find(path);
        return n ? n->GetComponent<TextLabel>()->Text() : "";
    }

    test::PointerDriver pointer;
    int passed = 0;
};

TEST_F(ParentGateTest, PassesOnlyAfterTheHoldAndTheSpeltNumber) {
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
        Gate().Cancel();
    }
}

TEST_F(ParentGateTest, ThreeWrongAnswersLockItForAMinute) {
    Ask();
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
    StepSeconds(1.5);
    EXPECT_FALSE(Gate().IsLocked());
    Ask();
    HoldFor(3.2);
    Choose(true);
    Step();
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentGateTest, TheKioskSettingPassesAtOnceAndCancelNeverPasses) {
    Ask();
    Gate().Cancel();
    Step();
    EXPECT_EQ(passed, 0);

    Settings::Set("parent_gate", "false");
    ParentGate::Ask([this] { ++passed; });
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(Gate().IsOpen());
}

}  // namespace
}  // namespace bix
