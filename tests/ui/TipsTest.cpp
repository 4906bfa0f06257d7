/*
 * Drives the tip windows of UiManager through simulated clicks: stacking, answering, pausing,
 * closing by themselves and blocking touches. The fixture builds a small canvas by hand; a test
 * opens tips through the manager, steps a frame, then reads the live children of the tips root to
 * see what is open. Pauses and touch blocks both nest, so the tests check that they end only when
 * the last holder lets go. The final test enters through GameDataManager's load-error hook and
 * follows the tip through the parent gate to the quit request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "support/ParentGateDriver.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"

namespace app {
namespace {

class TipsTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Scene& scene = EmptyScene();
        Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->SetLayer(5);
        canvasNode->AddComponent<Canvas>();
        tips = Full(canvasNode->CreateChild("Tips"));
        panel = Full(canvasNode->CreateChild("StopTouch"));
        panel->AddComponent<ImageWidget>();
        panel->SetActive(false);
        // The manager's roots and templates are filled in before the Step below, so its first
        // frame already finds them.
        ui = scene.CreateNode("UiManager")->AddComponent<UiManager>();
        ui->tipsRoot = tips;
        ui->StopTouhPanel = panel;
        ui->tipUiTemplate = Template::Load("templates/TipUi.json");
        ui->choiceTipUiTemplate = Template::Load("templates/ChoiceTipUi.json");
        ui->autoHideTipUiTemplate = Template::Load("templates/AutoHideTipUi.json");
        Step();
    }
    // Anchors on opposite corners with a zero size delta make the rectangle exactly as large as
    // its parent.
    static Node* Full(Node* n) {
        auto* r = n->AddComponent<LayoutRect>();
        r->SetAnchors({0, 0}, {1, 1});
        r->SetSizeDelta({0, 0});
        return n;
    }
    // A destroyed tip can still be in the child list, so those already marked are left out. The
    // result keeps child order, which puts the newest tip last.
    std::vector<Node*> Open() const {
        std::vector<Node*> out;
        for (size_t i = 0; i < tips->ChildCount(); ++i)
            if (!tips->Child(i)->IsDestroying()) out.push_back(tips->Child(i));
        return out;
    }
    // The ASSERT returns from this helper only; the calling test goes on after a missing button.
    void Press(Node* tip, const char* button) {
        ASSERT_NE(tip->Find(button), nullptr);
        pointer.ClickButton(tip->Find(button)->Path());
    }
    // A tip without a "Tip" child or without a rich label on it reads as empty text, so a
    // comparison fails instead of crashing.
    static std::string Text(Node* tip) {
        Node* label = tip->Find("Tip");
        auto* text = label ? label->GetComponent<RichTextLabel>() : nullptr;
        return text ? text->Text() : "";
    }

    test::PointerDriver pointer;
    UiManager* ui = nullptr;
    Node *tips = nullptr, *panel = nullptr;
};

TEST_F(TipsTest, InstanceIsSetWhenCreated) {
    EXPECT_EQ(UiManager::Instance, ui);
}

TEST_F(TipsTest, ChoiceTipsAreIndependentAndAnswerInOrder) {
    std::vector<std::string> calls;
    // Captured by reference and filled in once the tips are open, so that the yes callback can
    // look at the very node being answered.
    Node* tipNode = nullptr;
    ui->ShowChoiceTips(
        "重新开始？", {}, [&] { calls.push_back("closed"); }, false,
        [&] {
            calls.push_back("yes");
            EXPECT_FALSE(tipNode->IsDestroying());  // still there while answering
        },
        [&] { calls.push_back("no"); });
    ui->ShowChoiceTips("还没有保存，就要离开吗？", {}, nullptr, false, nullptr, nullptr);
    Step();
    auto open = Open();
    ASSERT_EQ(open.size(), 2u);
    tipNode = open[0];
    EXPECT_EQ(Text(open[0]), "重新开始？");
    EXPECT_EQ(Text(open[1]), "还没有保存，就要离开吗？");
    // Neither tip asked for a pause (the false argument), so game time runs at full speed.
    EXPECT_EQ(Clock::Main().TimeScale(), 1.0f);
    // The later tip lies over the earlier one: answer the top one first.
    Press(open[1], "No");
    Step();
    ASSERT_EQ(Open().size(), 1u);
    Press(open[0], "Yes");
    Step();
    EXPECT_TRUE(Open().empty());
    // The second tip was given no callbacks and adds nothing here. The first runs its answer
    // before its close callback, and its "no" stays silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "closed"}));
}

// The bubble's body is the upper 340 of its picture's 420 units; its tail hangs below. Both
// answers sit inside the body, for a short question and a long one.
TEST_F(TipsTest, TheAnswersSitInsideTheBubble) {
    for (const char* question :
         {"重新开始？", "还没有保存，就要离开吗？还没有保存，就要离开吗？"}) {
        ui->ShowChoiceTips(question, {}, nullptr, false, nullptr, nullptr);
        Step(2);
        Node* tip = Open().back();
        const Rect frame = tip->Find("Frame")->GetComponent<LayoutRect>()->ScreenRect();
        // Screen y grows upwards, so the body starts 80/420 of the height above the frame's lower
        // edge: a frame 420 high at y 100 gives 180.
        const float bodyBottom = frame.y + frame.h * (1 - 340.0f / 420.0f);
        for (const char* answer : {"Yes", "No"}) {
            const Rect r = tip->Find(answer)->GetComponent<LayoutRect>()->ScreenRect();
            EXPECT_GE(r.x, frame.x) << question << " " << answer;
            EXPECT_LE(r.x + r.w, frame.x + frame.w) << question << " " << answer;
            EXPECT_GE(r.y, bodyBottom) << question << " " << answer;
        }
        Press(tip, "No");
        Step();
    }
}

TEST_F(TipsTest, PausingTipsNestTheirPause) {
    int closed = 0;
    ui->ShowTips(
        "读取本地存档出错", std::string("title"), [&] { ++closed; }, true);
    // The pause takes hold inside the call, before any frame has run.
    EXPECT_EQ(Clock::Main().TimeScale(), 0.0f);
    ui->ShowChoiceTips(
        "重新开始？", {}, [&] { ++closed; }, true, nullptr, nullptr);
    Step();
    auto open = Open();
    ASSERT_EQ(open.size(), 2u);
    Press(open[1], "No");
    Step();
    EXPECT_EQ(closed, 1);
    // Closing the choice tip releases one of two pauses. The other still holds time at 0, so a
    // second of frames must not move the clock.
    EXPECT_EQ(Clock::Main().TimeScale(), 0.0f);
    const double t = Clock::Main().Time();
    StepSeconds(1);
    EXPECT_EQ(Clock::Main().Time(), t);
    Press(open[0], "Close");
    Step();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Clock::Main().TimeScale(), 1.0f);
    EXPECT_TRUE(GameTools::PauseId.empty());
}

TEST_F(TipsTest, SelfClosingTipGoesAfterItsTimeEvenWhilePaused) {
    bool closed = false;
    // The wait runs on real time, not game time. One frame plus 1.2 s is about 1.22 s, just short
    // of 1.25; a further 0.1 s passes it although the game is paused.
    ui->ShowAutoHitTips("当前进度已存储", 1.25f, {}, [&] { closed = true; });
    Step();
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0]->Find("Close"), nullptr);
    GameTools::GamePause("Capture");
    StepSeconds(1.2);
    EXPECT_EQ(Open().size(), 1u);
    StepSeconds(0.1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Open().empty());
    GameTools::GameResume("Capture");
}

TEST_F(TipsTest, SelfClosingTipThatEndsEarlyClosesNothingLater) {
    // The first round destroys the tip before its half second is over; the second hides it beyond
    // that time and shows it again. In both the wait ends with the tip, so the close callback must
    // not run, and showing the tip does not start a new wait.
    for (bool destroy : {true, false}) {
        bool closed = false;
        ui->ShowAutoHitTips("当前进度已存储", 0.5f, {}, [&] { closed = true; });
        Step();
        ASSERT_EQ(Open().size(), 1u);
        Node* tip = Open()[0];
        if (destroy) {
            Destroy(tip);
            StepSeconds(1);
        } else {
            tip->SetActive(false);
            StepSeconds(1);
            tip->SetActive(true);
            StepSeconds(1);
            ASSERT_EQ(Open().size(), 1u) << "a hidden tip's wait ended with it";
            Destroy(tip);
            Step();
        }
        EXPECT_FALSE(closed) << destroy;
    }
}

TEST_F(TipsTest, TouchBlocksNestByIdInAnyOrder) {
    ui->StopTouch("A");
    ui->StopTouch("B");
    // A is now held twice and B once. Resuming A and B leaves one A, so the panel stays up until A
    // is resumed again.
    ui->StopTouch("A");
    EXPECT_TRUE(panel->ActiveSelf());
    ui->ResumeTouch("A");
    ui->ResumeTouch("B");
    EXPECT_TRUE(panel->ActiveSelf());
    ui->ResumeTouch("A");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(ui->stopTouhId.empty());
    Log::ClearLines();
    // An id that nobody holds is logged but changes nothing, so the panel stays hidden.
    ui->ResumeTouch("never");
    EXPECT_TRUE(Log::Has("ResumeTouch: never"));
    EXPECT_FALSE(panel->ActiveSelf());
    ui->StopTouch("X");
    EXPECT_TRUE(Log::Has("StopTouch: X"));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(TipsTest, TheLoadFailureTipPausesAndItsCloseEndsTheProgramPastTheParentsGate) {
    ASSERT_TRUE(GameDataManager::showLoadErrorTip);
    GameDataManager::showLoadErrorTip("读取本地存档出错");
    Step();
    auto open = Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(Text(open[0]), "读取本地存档出错");
    EXPECT_EQ(Clock::Main().TimeScale(), 0.0f);
    EXPECT_FALSE(Runtime::Get().QuitRequested());
    Press(open[0], "Close");
    Step();
    EXPECT_FALSE(Runtime::Get().QuitRequested()) << "a child's tap does not end the program";
    ASSERT_TRUE(ParentGate::Get().IsOpen());
    // Cancelling must not leave the player without the tip: it is shown again. The list is read
    // afresh because the earlier node need not be the one now open.
    ParentGate::Get().Cancel();
    Step();
    open = Open();
    ASSERT_EQ(open.size(), 1u) << "refused, the tip comes back";
    Press(open[0], "Close");
    Step();
    test::ParentGateDriver(pointer).Pass();
    EXPECT_TRUE(Runtime::Get().QuitRequested());
}

}  // namespace
}  // namespace app
