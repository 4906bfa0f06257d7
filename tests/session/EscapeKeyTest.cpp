// Escape on the painting screen is the back button, after the panel on top of it (a dialog,
// the picture preview) is closed; on the chooser it does nothing.
#include <SDL.h>

#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "support/TestRuntime.h"
#include "ui/UiManager.h"

namespace app {
namespace {

// Drives the main scene with real SDL key events, so the whole path from the event queue to the
// screen is tested. The chooser is Canvas/StartPanel and the painting screen Canvas/GamePanel.
class EscapeKeyTest : public test::TestRuntime {
  protected:
    // Saved records are dropped before the scene loads, so that no test starts from another's
    // progress.
    void SetUp() override {
        TestRuntime::SetUp();
        GameDataManager::Reset();
        scene_ = LoadScene("scenes/MainScene.scene.json");
        ASSERT_TRUE(scene_);
        control_ = GameControl::Instance.Get();
        ASSERT_TRUE(control_);
        Step();
    }
    // A path that finds nothing also counts as not shown, so a false result alone does not prove
    // that the node exists.
    bool Shown(const char* path) const {
        return scene_->Find(path) && scene_->Find(path)->ActiveInHierarchy();
    }
    // The event is only queued here; the frame stepped afterwards handles it.
    void PressEscape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Step();
    }
    // The index must be set first, as LoadCurScene opens whichever scene it names.
    void Open(int index) {
        control_->curSceneIndex = index;
        control_->LoadCurScene();
        Step();
        ASSERT_TRUE(Shown("Canvas/GamePanel"));
    }

    Scene* scene_ = nullptr;
    GameControl* control_ = nullptr;
};

// The first and last presses are made on the chooser, before any scene was opened and after one
// was left; both must leave it showing.
TEST_F(EscapeKeyTest, LeavesASavedSceneForTheChooserAndDoesNothingThere) {
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    Open(0);
    ASSERT_TRUE(control_->hasSave);
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
}

TEST_F(EscapeKeyTest, KeepsAnUnsavedSceneAndLeavesWithoutAsking) {
    Open(1);
    // Marks the picture as unsaved without painting anything, so that leaving has something to
    // keep.
    control_->hasSave = false;
    Node* tips = scene_->Find("Canvas/TipsRoot");
    ASSERT_TRUE(tips);
    // A question would appear as a new child of TipsRoot, so an unchanged count shows that none
    // was asked.
    const size_t before = tips->ChildCount();
    PressEscape();
    Step(2);  // the thumbnail is taken before the chooser shows
    EXPECT_FALSE(Shown("Canvas/GamePanel"));
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_EQ(tips->ChildCount(), before);
    EXPECT_TRUE(control_->hasSave);
    EXPECT_EQ(GameDataManager::paintSceneDataList.count(1), 1u);
}

TEST_F(EscapeKeyTest, DoesNotReachTheSceneBehindAnOpenTip) {
    Open(1);
    Node* tips = scene_->Find("Canvas/TipsRoot");
    // Pressing a button of the strip puts a sticker in the picture, which makes the restart below
    // ask first.
    control_->buttons.begin()->second->OnPress();
    Step();
    const size_t before = tips->ChildCount();
    control_->restartPaintButton->onClick.Invoke();  // asks: the picture has a sticker
    ASSERT_EQ(tips->ChildCount(), before + 1);
    PressEscape();  // the open tip is in front: Escape answers it "no" and the scene stays
    Step(2);
    EXPECT_EQ(tips->ChildCount(), before);
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    // Had Escape also reached the scene behind the tip, leaving would have saved the picture and
    // set this flag.
    EXPECT_FALSE(control_->hasSave) << "nothing saved";
}

TEST_F(EscapeKeyTest, ClosesThePicturePreviewBeforeLeavingTheScene) {
    Open(0);
    control_->SavePicture();
    // The preview appears only some frames after the request.
    Step(2);
    Node* preview = UiManager::Instance->capturePanel.Get();
    ASSERT_TRUE(preview && preview->ActiveInHierarchy());
    PressEscape();
    EXPECT_FALSE(preview->ActiveInHierarchy());
    EXPECT_TRUE(Shown("Canvas/GamePanel"));
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
}

// Unlike the restart question, which takes the key for itself, this note lets a single Escape
// through to the scene.
TEST_F(EscapeKeyTest, ShortNoteDoesNotHoldEscapeBack) {
    Open(0);
    ASSERT_TRUE(control_->hasSave);
    UiManager::Instance->ShowAutoHitTips("当前进度已存储", 1.25f);
    Step();
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
}

}  // namespace
}  // namespace app
