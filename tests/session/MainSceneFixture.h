#pragma once
// The game's own main scene with a fresh save for each test: start it (again, on the same data
// folder, as a fresh start of the program would), open a scene past its description, read the
// tips that are up.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"

namespace app::test {

class MainSceneFixture : public TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
    }
    // A fresh start of the program on the same data folder: the records come from the file.
    void StartMainScene() {
        GameDataManager::Reset();
        Log::ClearLines();
        scene_ = LoadScene("scenes/MainScene.scene.json");
        ASSERT_TRUE(scene_);
        gc_ = GameControl::Instance.Get();
        ASSERT_TRUE(gc_);
        Step();
    }
    Node* At(const std::string& path) const { return scene_->Find(path); }
    void Open(int index) {
        gc_->curSceneIndex = index;
        gc_->LoadCurScene();
        At("Canvas/GamePanel/SceneDesPanel")->SetActive(false);
        Step(2);
    }
    /// Steps frames until a save written beside the frames has ended and been reported.
    void FinishSave() {
        for (int i = 0; i < 1000 && gc_->IsTaskRunning("FinishBackgroundSave"); ++i) {
            SDL_Delay(2);
            Step();
        }
        ASSERT_FALSE(gc_->IsTaskRunning("FinishBackgroundSave")) << "the save never ended";
    }
    std::vector<std::string> TipTexts() const {
        std::vector<std::string> texts;
        Node* tips = At("Canvas/TipsRoot");
        for (size_t i = 0; i < tips->ChildCount(); ++i)
            if (Node* t = tips->Child(i)->Find("Tip"); t && !tips->Child(i)->IsDestroying())
                if (auto* l = t->GetComponent<RichTextLabel>()) texts.push_back(l->Text());
        return texts;
    }
    bool TipShown(const std::string& text) const {
        const auto texts = TipTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    PointerDriver pointer_;
    Scene* scene_ = nullptr;
    GameControl* gc_ = nullptr;
};

}  // namespace app::test
