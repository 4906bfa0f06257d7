#pragma once
// The shipped main scene with the shipped catalogue, for tests of what a player sees and hears.
#include <gtest/gtest.h>

#include <string>

#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "support/TestRuntime.h"

namespace app::test {

class ShippedMainSceneTest : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        LoadScene("scenes/MainScene.scene.json");
        Step(3);
        gc = GameControl::Instance.Get();
        ASSERT_NE(gc, nullptr);
    }
    /// Opens scene `index` of the catalogue as the chooser does.
    void Open(int index) {
        gc->curSceneIndex = index;
        gc->LoadCurScene();
        Step(2);
    }
    /// The source button of the open scene with the variant `spriteId`, or null.
    PaintItemButton* ButtonWith(const std::string& spriteId) const {
        for (auto& [id, button] : gc->buttons)
            if (button->spriteDic.count(spriteId)) return button.Get();
        return nullptr;
    }

    GameControl* gc = nullptr;
};

}  // namespace app::test
