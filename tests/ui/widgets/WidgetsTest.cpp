/*
 * Checks small interface widgets on one canvas: a background fitted to a label, a label fitted to
 * its text, frame-rate and version labels, a colour changer, the finger marker and a full-screen
 * rectangle. Layout follows a change only after a frame, so those tests set a property, step, then
 * measure. Widgets that act on being enabled are put on a hidden node, given what they need, and
 * then shown.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "ui/TagManager.h"
#include "ui/widgets/FPSText.h"
#include "ui/widgets/FitToText.h"
#include "ui/widgets/ImageChangeColor.h"
#include "ui/widgets/RectFullScreen.h"
#include "ui/widgets/TextBackground.h"

namespace app {
namespace {

class WidgetsTest : public test::TestRuntime {
  protected:
    // Made on first use and then kept, so all widgets of a test share one canvas. The method's
    // name hides the component's inside this class, hence app::Canvas.
    Node* Canvas() {
        if (!canvas_) {
            canvas_ = EmptyScene().CreateNode("Canvas");
            canvas_->AddComponent<app::Canvas>();
            canvas_->AddComponent<LayoutRect>();
        }
        return canvas_;
    }
    Node* Widget(const char* name, Vec2 size) {
        Node* n = Canvas()->CreateChild(name);
        n->AddComponent<LayoutRect>()->SetSizeDelta(size);
        return n;
    }
    Node* canvas_ = nullptr;
};

TEST_F(WidgetsTest, TextBackgroundFollowsTheLabelWithTheMarginsOfTheStart) {
    Node* label = Widget("label", {200, 50});
    label->AddComponent<TextLabel>();
    Node* back = Widget("back", {100, 100});
    back->AddComponent<ImageWidget>();
    auto* tb = Canvas()->AddComponent<TextBackground>();
    tb->text = label->GetComponent<TextLabel>();
    tb->backgroundImage = back->GetComponent<ImageWidget>();
    tb->offset = {20, 10};
    Step();
    auto* backRect = back->GetComponent<LayoutRect>();
    // Both centred on the same point: the margins are the offset alone, plus the corner gap.
    EXPECT_NEAR(backRect->Size().x, 220, 1e-3);
    // 50 of label, 10 of offset and 25 of corner gap: 85.
    EXPECT_NEAR(backRect->Size().y, 50 + 10 + (-25 + 50), 1e-3);
    label->GetComponent<LayoutRect>()->SetSizeDelta({210, 50});
    Step();
    // The margin of 20 is kept from the start, so a label of 210 gives 230.
    EXPECT_NEAR(backRect->Size().x, 230, 1e-3);
}

TEST_F(WidgetsTest, LabelWidthFollowsItsTextWithinItsBounds) {
    Node* n = Widget("tip", {700, 300});
    auto* label = n->AddComponent<TextLabel>();
    auto* fit = n->AddComponent<FitToText>();
    fit->minWidth = 300;
    fit->maxWidth = 700;
    fit->fitHeight = false;
    auto* rect = n->GetComponent<LayoutRect>();
    // The single character is held up to the minimum of 300 and the longest text down to the
    // maximum of 700; the middle one may land anywhere between. The height stays 300 because
    // fitHeight is off.
    const struct {
        const char* text;
        float low, high;
    } cases[] = {{"好", 300, 300},
                 {"重新开始？重新开始？", 300, 700},
                 {"还没有保存，就要离开吗？还没有保存，就要离开吗？还没有保存", 700, 700}};
    for (const auto& c : cases) {
        label->SetText(c.text);
        Step();
        EXPECT_GE(rect->Size().x, c.low) << c.text;
        EXPECT_LE(rect->Size().x, c.high) << c.text;
        EXPECT_FLOAT_EQ(rect->Size().y, 300) << c.text;
    }
}

TEST_F(WidgetsTest, FrameRateShowsSixtyFirstThenTheFramesOfEachRealSecond) {
    Node* n = Widget("fps", {300, 60});
    auto* label = n->AddComponent<TextLabel>();
    auto* fps = n->AddComponent<FPSText>();
    fps->text = label;
    // 32 frames a second: a frame time that sums to whole seconds exactly.
    Step(1, 1.0 / 32);
    // No full second has been counted yet, so the starting value shows.
    EXPECT_EQ(label->Text(), "FPS: 60");
    // A little over a second, so that the first count is complete and its 32 frames replace the
    // 60.
    StepSeconds(1.02, 1.0 / 32);
    EXPECT_EQ(label->Text(), "FPS: 32");
    StepSeconds(1.0, 1.0 / 32);
    EXPECT_EQ(label->Text(), "FPS: 32");
}

TEST_F(WidgetsTest, VersionLabelIsHeadThenVThenTheVersion) {
    Node* n = Widget("version", {300, 60});
    n->SetActive(false);
    auto* label = n->AddComponent<TextLabel>();
    auto* v = n->AddComponent<VersonText>();
    v->text = label;
    n->SetActive(true);
    EXPECT_EQ(label->Text(), std::string("V") + BIX_VERSION);
    v->head = "Bix ";
    // The text is written when the node is enabled, so a new head shows only after hiding and
    // showing it again.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(label->Text(), std::string("Bix V") + BIX_VERSION);
}

TEST_F(WidgetsTest, ImageColourChangesOnlyForAnIndexInsideTheList) {
    Node* n = Widget("img", {10, 10});
    auto* image = n->AddComponent<ImageWidget>();
    auto* c = n->AddComponent<ImageChangeColor>();
    c->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Never assigned here: the component found the image on its own node.
    EXPECT_EQ(c->image.Get(), image);
    c->ChangeColor(2);
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 1}));
    // One past the last index and one before the first; both must leave the colour set by index 2.
    for (int bad : {3, -1}) {
        c->ChangeColor(bad);
        EXPECT_EQ(image->GetColor(), (Color{0, 0, 1, 1}));
    }
}

// Where the finger's tip is on the screen as laid out (its pivot).
Vec2 Tip(const Node* finger) {
    const LayoutRect* rect = finger->GetComponent<LayoutRect>();
    const Rect r = rect->ScreenRect();
    // With a pivot of (0.5, 0) and a size of 80 by 80 this is the middle of the lower edge: x +
    // 40, y + 0.
    return {r.x + rect->pivot.x * r.w, r.y + rect->pivot.y * r.h};
}

TEST_F(WidgetsTest, FingerFollowsThePointerOrShowsADragAndTheLayoutKeepsItThere) {
    Node* layer = Widget("Layer", {0, 0});
    layer->GetComponent<LayoutRect>()->SetAnchors({0, 0}, {1, 1});
    Node* n = layer->CreateChild("Finger");
    auto* rect = n->AddComponent<LayoutRect>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({80, 80});
    rect->SetPivot({0.5f, 0});
    // Its image given after it woke: as from a scene file, with the marker kept.
    auto* finger = n->AddComponent<FingerImage>();
    finger->isOnlyEditor = false;
    finger->fingerImage = n->AddComponent<ImageWidget>();
    Step(2);

    test::PointerDriver pointer;
    pointer.MoveTo({300, 200});
    Step(2);
    EXPECT_NEAR(Tip(n).x, 300, 1);
    EXPECT_NEAR(Tip(n).y, 200, 1);

    finger->followPointer = false;
    // Hidden first, so the drag has to show the finger itself and hide it again at the end.
    n->SetActive(false);
    bool done = false;
    // The task runs on a node of its own, which is active while the finger's node is hidden.
    auto* runner = EmptyScene().CreateNode("Runner")->AddComponent<ImageWidget>();
    // The lambda captures nothing and takes its pointers as parameters. Those are copied into the
    // coroutine, while captures would die with the lambda object at the end of this statement,
    // with the task still running.
    runner->StartTask("Drag", [](FingerImage* f, bool* d) -> Task {
        co_await f->ShowDrag({100, 100}, {900, 500}, 1.0f);
        *d = true;
    }(finger, &done));
    Step(2);
    EXPECT_TRUE(finger->Showing() && n->ActiveSelf());
    EXPECT_NEAR(Tip(n).x, 100, 1);  // pressing where the drag starts
    EXPECT_NEAR(Tip(n).y, 100, 1);
    // About 0.83 s in, the finger is already at the end point although the drag was given 1.0 s;
    // at about 1.23 s the task is over.
    StepSeconds(0.8);
    EXPECT_NEAR(Tip(n).x, 900, 1);  // arrived, resting a moment
    EXPECT_NEAR(Tip(n).y, 500, 1);
    StepSeconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(finger->Showing() || n->ActiveSelf());
}

class PortraitWidgetsTest : public WidgetsTest {
  protected:
    // Starts from the base options, so only the screen size differs from the other tests.
    RuntimeOptions Options() const override {
        RuntimeOptions o = TestRuntime::Options();
        o.width = 1080;
        o.height = 1920;
        return o;
    }
};

TEST_F(PortraitWidgetsTest, FullScreenRectUnderACanvasScaledByTwoCoversTheScreen) {
    Node* root = Canvas();
    root->SetTag(TagManager::CanvasRoot);
    // The middle of the 1080 by 1920 screen.
    root->SetLocalPosition({540, 960, 0});
    Node* holder = root->CreateChild("scaled");
    holder->SetLocalScale({2, 2, 1});
    Node* panel = holder->CreateChild("panel");
    auto* rect = panel->AddComponent<LayoutRect>();
    panel->SetActive(false);
    panel->AddComponent<RectFullScreen>();
    panel->SetActive(true);
    // The size is in the panel's own units, which the holder doubles: 1080 / 2 = 540 and 1920 / 2
    // = 960 cover the screen.
    EXPECT_NEAR(rect->sizeDelta.x, 540, 1e-3);
    EXPECT_NEAR(rect->sizeDelta.y, 960, 1e-3);
    EXPECT_TRUE(Log::Has("FullScreen: (540, 960)"));
    EXPECT_NEAR(panel->Position().x, root->Position().x, 1e-3);
}

}  // namespace
}  // namespace app
