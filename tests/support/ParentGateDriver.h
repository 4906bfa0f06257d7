#pragma once
// Answers the parents' gate as an adult would: holds its button, then presses a digit.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Node.h"
#include "platform/ui/TextLabel.h"
#include "support/PointerDriver.h"
#include "ui/ParentGate.h"

namespace app::test {

class ParentGateDriver {
  public:
    explicit ParentGateDriver(PointerDriver& pointer) : pointer_(pointer) {}

    /// Holds the gate's button for `seconds` of real time, then lets go.
    void HoldFor(double seconds) {
        Vec2 at;
        ASSERT_TRUE(PointerDriver::NodeScreenCenter("ParentGate/Panel/Hold/Button", at));
        pointer_.Press(at);
        pointer_.Hold(static_cast<int>(seconds * 60));
        pointer_.Release();
    }
    /// Presses the choice showing the digit that is spelt out, or one that is not.
    void Choose(bool right) {
        ParentGate& gate = ParentGate::Get();
        const std::string target = std::to_string(gate.Target());
        for (int i = 0; i < 3; ++i) {
            const std::string choice = "Panel/Question/Choice" + std::to_string(i);
            Node* text = gate.GetNode()->Find(choice + "/Text");
            ASSERT_NE(text, nullptr);
            if ((text->GetComponent<TextLabel>()->Text() == target) == right) {
                ASSERT_TRUE(pointer_.ClickButton("ParentGate/" + choice));
                return;
            }
        }
        FAIL() << "no such choice";
    }
    void Pass() {
        ASSERT_TRUE(ParentGate::Get().IsOpen());
        HoldFor(ParentGate::kHoldSeconds + 0.2);
        Choose(true);
    }

  private:
    PointerDriver& pointer_;
};

}  // namespace app::test
