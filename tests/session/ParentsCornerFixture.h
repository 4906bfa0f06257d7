#pragma once
// The main scene with the parents' corner: open it through the gate as a parent would, press
// its controls by name.
#include <string>

#include "platform/scene/Node.h"
#include "session/MainSceneFixture.h"
#include "support/ParentGateDriver.h"
#include "ui/ParentGate.h"
#include "ui/ParentsCorner.h"

namespace app::test {

class ParentsCornerFixture : public MainSceneFixture {
  protected:
    void Press(const std::string& path) {
        ASSERT_TRUE(pointer_.ClickButton(path)) << path;
        Step();
    }
    void OpenCorner() {
        Press("Canvas/StartPanel/Parents");
        gate_.Pass();
        Step();
        ASSERT_TRUE(ParentsCorner::Get().IsOpen());
    }
    /// A control of the corner ("Music/Minus").
    void Corner(const std::string& control) { Press("ParentsCorner/Panel/" + control); }
    bool GateOpen() const { return ParentGate::Get().IsOpen(); }
    void CancelGate() {
        Press("ParentGate/Panel/Close");
        ASSERT_FALSE(GateOpen());
    }

    ParentGateDriver gate_{pointer_};
};

}  // namespace app::test
