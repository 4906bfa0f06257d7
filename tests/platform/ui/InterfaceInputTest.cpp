/*
 * Builds small interfaces on a headless canvas, drives them with a scripted pointer and checks
 * what buttons, scroll views, raycasts, event triggers and world components receive. Layout sizes
 * are in canvas units, while pointer positions, screen rectangles and captured images are in
 * pixels with y growing upwards, so expected numbers pass through the 2/3 scale. One press can
 * reach both an interface element and a world component behind it, which is why some tests count
 * both. Where a test relies on a layout group or queues an SDL event itself, it steps a frame
 * before reading the outcome.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/input/BoxHitShape.h"
#include "platform/input/Input.h"
#include "platform/render/Layers.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/InterfaceRaycast.h"
#include "platform/ui/InterfaceRouter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"

namespace app::test {
namespace {

class InterfaceInput : public InterfaceFixture {
  protected:
    // The 300x120 units come out as 200x80 pixels on screen. The listener keeps the `clicks`
    // pointer, so the counter must outlive every click the button can still receive.
    PushButton* Button(const std::string& name, Node* parent, Vec2 pos, int* clicks) {
        ImageWidget* img = Box(name, parent, pos, {300, 120}, {1, 1, 1, 1});
        auto* b = img->GetNode()->AddComponent<PushButton>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Gives pixels, ready to pass to the pointer: a button at the canvas centre spans 540..740 by
    // 320..400 and yields {640, 360}. The value is a snapshot, so take it again after the button
    // has moved.
    static Vec2 Center(const PushButton* b) {
        const app::Rect r = b->GetComponent<LayoutRect>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(InterfaceInput, ButtonClicksOnlyWhenReleasedOnIt) {
    int clicks = 0;
    PushButton* b = Button("Save", Root(), {0, 0}, &clicks);
    const Vec2 at = Center(b);
    pointer.Press(at);
    EXPECT_TRUE(b->IsPressed());
    EXPECT_TRUE(FrameImage::Capture()
                    .At(static_cast<int>(at.x), static_cast<int>(at.y))
                    .Near({199, 199, 199, 255}, 3))
        << "pressed tint";
    // The button reaches 100 pixels to each side of its centre, so 400 pixels to the right is well
    // clear of it.
    pointer.MoveTo(at + Vec2(400, 0));
    pointer.Release();
    EXPECT_EQ(clicks, 0) << "released off the button";
    EXPECT_FALSE(b->IsPressed());
    // Pressed off it and released on it: no click either.
    pointer.Press(at + Vec2(400, 0));
    pointer.ReleaseAt(at);
    EXPECT_EQ(clicks, 0);
    pointer.Click(at);
    EXPECT_EQ(clicks, 1);
    // A press that wanders off and comes back still clicks.
    pointer.Press(at);
    pointer.MoveTo(at + Vec2(400, 0));
    // An offset of 5 pixels is still inside the 200x80 button, so this release counts although the
    // pointer left in between.
    pointer.ReleaseAt(at + Vec2(5, 5));
    EXPECT_EQ(clicks, 2);
}

TEST_F(InterfaceInput, ClicksOnTheButtonsLabelReachTheButton) {
    int clicks = 0;
    PushButton* b = Button("Ok", Root(), {0, 0}, &clicks);
    LayoutRect* lr = Rect("Text", b->GetNode(), {0, 0}, {0.5f, 0.5f}, {}, {0, 0});
    // Rect() gives both anchors the same value, so the upper one is moved here to stretch the
    // label. With a zero size delta it then covers the whole button, and the click at the centre
    // lands on the text.
    lr->anchorMax = {1, 1};
    lr->GetNode()->AddComponent<TextLabel>()->SetText("好");
    pointer.Click(Center(b));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInput, ButtonsThatAreNotInteractableDoNotClick) {
    int clicks = 0;
    PushButton* b = Button("Save", Root(), {0, 0}, &clicks);
    b->SetInteractable(false);
    pointer.Click(Center(b));
    EXPECT_EQ(clicks, 0);
    // White under the disabled tint is about 199, and half alpha over the black background halves
    // that to about 99.
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near({99, 99, 99, 255}, 3))
        << "disabled tint at half alpha";
    // The button itself is enabled again, so from here on only the GroupFade on the canvas node
    // can hold the clicks back.
    b->SetInteractable(true);
    auto* fade = Root()->AddComponent<GroupFade>();
    fade->interactable = false;
    pointer.Click(Center(b));
    EXPECT_EQ(clicks, 0) << "a GroupFade above turns it off";
    fade->interactable = true;
    fade->blocksRaycasts = false;
    pointer.Click(Center(b));
    EXPECT_EQ(clicks, 0) << "the pointer passes through";
    fade->blocksRaycasts = true;
    pointer.Click(Center(b));
    // The counter was 0 through the three refused clicks, so exactly 1 also shows that none of
    // them was delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceInput, SwipeScrollsWithoutClickingAndATapStillClicks) {
    // A 600x400 view holding a column of ten 120-high buttons (spacing 10: 1290 high).
    LayoutRect* view = Rect("Chooser", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400});
    view->GetNode()->AddComponent<ImageWidget>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    auto* scroll = view->GetNode()->AddComponent<ScrollView>();
    // Anchor and pivot are both the top left corner, so anchoredPosition.y is 0 at the start of
    // the list and grows as the list moves up the view.
    LayoutRect* content = Rect("Content", view->GetNode(), {0, 1}, {0, 1}, {}, {600, 0});
    auto* column = content->GetNode()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->fitContent = true;
    scroll->content = content;
    std::vector<int> clicks(10, 0);
    std::vector<PushButton*> buttons;
    for (int i = 0; i < 10; ++i)
        buttons.push_back(Button("Entry" + std::to_string(i), content->GetNode(), {}, &clicks[i]));
    // The column places the buttons and sets the content height when a frame runs; the centres
    // read below would be wrong before that. The height is 10 * 120 + 9 * 10 = 1290.
    Step(1);
    EXPECT_NEAR(content->Size().y, 1290, 0.01);
    const Vec2 first = Center(buttons[0]);
    // Swipe up by 200 pixels (300 canvas units): the list follows the finger.
    pointer.Press(first);
    // Ten moves of 20 pixels make 200 pixels, which is 200 / (2/3) = 300 canvas units of
    // scrolling.
    for (int i = 1; i <= 10; ++i) pointer.MoveTo(first + Vec2(0, 20.0f * i));
    EXPECT_FALSE(buttons[0]->IsPressed()) << "the button let go once the press became a swipe";
    EXPECT_NEAR(content->anchoredPosition.y, 300, 0.5);
    EXPECT_NEAR(Center(buttons[0]).y, first.y + 200, 0.5);
    pointer.Release();
    EXPECT_EQ(std::accumulate(clicks.begin(), clicks.end(), 0), 0) << "a swipe clicks nothing";
    StepSeconds(0.5);
    // The swipe itself ended at 300, so anything above 320 has been added after the release.
    EXPECT_GT(content->anchoredPosition.y, 320) << "it glides on after the release";
    // Swiping far beyond the end stops at the end.
    pointer.Drag(first, first + Vec2(0, 700), 5);
    StepSeconds(1);
    // The furthest offset is the content height less the view height, 1290 - 400 = 890 units,
    // where the normalized position is 1.
    EXPECT_NEAR(content->anchoredPosition.y, 1290 - 400, 0.01);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4);
    // A tap that moves a few pixels is still a click on the button under it.
    PushButton* under = nullptr;
    // With the list at its end, the screen centre is 890 + 200 = 1090 units below the top of the
    // content. Buttons repeat every 130 units, so this is Entry8, which covers 1040 to 1160. A
    // point in one of the 10 unit gaps would find no button, hence the assertion.
    for (PushButton* b : buttons)
        if (b->GetComponent<LayoutRect>()->ScreenRect().Contains({640, 360})) under = b;
    ASSERT_NE(under, nullptr);
    const Vec2 tap = Center(under);
    pointer.Press(tap);
    // The tap wanders by 5 pixels in all, which must stay below the distance that turns a press
    // into a swipe.
    pointer.MoveTo(tap + Vec2(3, 4));
    pointer.Release();
    const int index =
        static_cast<int>(std::find(buttons.begin(), buttons.end(), under) - buttons.begin());
    EXPECT_EQ(clicks[index], 1);
    // The wheel scrolls too: two steps towards the user move the list 120 units up the view.
    pointer.Drag({640, 480}, {640, -220}, 7);  // downwards, past the start
    // The drag of 700 pixels is 1050 units, more than the 890 there are to scroll back. The wait
    // lets the list settle at 0 before the wheel is measured from there.
    StepSeconds(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01) << "back at the start";
    pointer.Wheel({640, 360}, {0, -2});
    EXPECT_NEAR(content->anchoredPosition.y, 120, 0.01);
    // The view covers about 440..840 by 227..493 pixels, so {100, 100} is outside it and the
    // offset must not change.
    pointer.Wheel({100, 100}, {0, -2});
    EXPECT_NEAR(content->anchoredPosition.y, 120, 0.01) << "only the view under the pointer";
    // What lies outside the view is not drawn.
    const FrameImage img = FrameImage::Capture();
    // The view's top edge is about 133 pixels above the centre, so 140 pixels up is just outside.
    // The content has been scrolled up by 120 units, so a button would show here if the view did
    // not clip it.
    EXPECT_TRUE(img.At(640, 360 + 140).Near(kBlack)) << "above the view";
}

TEST_F(InterfaceInput, SwipeWithTouchToo) {
    LayoutRect* view = Rect("View", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400});
    view->GetNode()->AddComponent<ImageWidget>();
    auto* scroll = view->GetNode()->AddComponent<ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Content three times as wide as the view leaves 1200 units to scroll, so the 300 units of
    // this swipe do not run into the end.
    LayoutRect* content = Rect("Content", view->GetNode(), {0, 1}, {0, 1}, {}, {1800, 400});
    scroll->content = content;
    PointerDriver finger(PointerDriver::Touch);
    finger.Press({640, 360});
    // Four moves of 50 pixels to the left are 200 pixels, or 300 units, and x goes negative
    // because the content follows the finger.
    for (int i = 1; i <= 4; ++i) finger.MoveTo({640 - 50.0f * i, 360});
    EXPECT_NEAR(content->anchoredPosition.x, -300, 0.5);
    finger.Release();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01) << "vertical scrolling is off";
}

TEST_F(InterfaceInput, RaycastListsEveryElementWithItsLayer) {
    // The back box spans 440..840 pixels across and the front one 540..740, so x = 790 further
    // down touches the back box alone.
    ImageWidget* back = Box("Back", Root(), {0, 0}, {600, 600}, {1, 0, 0, 1});
    ImageWidget* front = Box("Front", Root(), {0, 0}, {300, 300}, {0, 0, 1, 1});
    back->GetNode()->SetLayer(0);
    front->GetNode()->SetLayer(Layers::NameToLayer("UI"));
    Step(1);
    auto hits = InterfaceRaycast::All({640, 360});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node, front->GetNode()) << "topmost first";
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[1].node, back->GetNode());
    EXPECT_EQ(hits[1].layer, 0);
    // The second argument is the layer to ignore, not the one to look for: the front box on layer
    // 5 is skipped and the back box on layer 0 still counts.
    EXPECT_TRUE(InterfaceRaycast::AnyAt({640, 360}, 5)) << "the back one is on another layer";
    EXPECT_FALSE(InterfaceRaycast::AnyAt({640 + 150, 360}, 0))
        << "only the back one there, and it is ignored";
    EXPECT_TRUE(InterfaceRaycast::All({5, 5}).empty());
    // An element leaves the hit list either by giving up its raycast target or by its node being
    // inactive; the two boxes try one way each.
    front->raycastTarget = false;
    EXPECT_EQ(InterfaceRaycast::All({640, 360}).size(), 1u);
    back->GetNode()->SetActive(false);
    EXPECT_TRUE(InterfaceRaycast::All({640, 360}).empty());
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
}

// Records, at every press, whether it began over the interface.
class OverInterfaceProbe : public Component {
  public:
    // Answers in the order they were asked: one when a press begins, then one for each held
    // callback.
    std::vector<bool> seen;
    void OnPressBegin(const PointerEvent&) override {
        seen.push_back(InterfaceRaycast::PressBeganOverInterface(0));
    }
    // Asks the same question again in a later frame of the same press, where the answer is
    // expected to have turned false.
    void OnPressHeld(const PointerEvent&) override {
        seen.push_back(InterfaceRaycast::PressBeganOverInterface(0));
    }
};

TEST_F(InterfaceInput, PressOverTheInterfaceIsTrueOnlyInItsFirstFrame) {
    ImageWidget* panel = Box("Panel", Root(), {0, 0}, {300, 300}, {1, 1, 1, 1});
    panel->GetNode()->SetLayer(5);
    Node* ground = EmptyScene().CreateNode("Ground");
    // The shape has to lie under both {640, 360} and {100, 100}, since the probe must hear the
    // presses at either place.
    ground->AddComponent<BoxHitShape>()->size = {100, 100};
    auto* probe = ground->AddComponent<OverInterfaceProbe>();
    pointer.Press({640, 360});
    pointer.Hold(1);
    pointer.Release();
    // The first entry comes from the press itself and the second from the one held frame.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    probe->seen.clear();
    panel->GetNode()->SetLayer(0);  // the ignored layer lets it through
    pointer.Click({640, 360});
    pointer.Click({100, 100});  // nothing of the interface there
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(InterfaceRaycast::PressBeganOverInterface());
}

TEST_F(InterfaceInput, EventTriggerFiresItsEntries) {
    ImageWidget* img = Box("Area", Root(), {0, 0}, {300, 300}, {1, 1, 1, 1});
    auto* trigger = img->GetNode()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (auto kind :
         {EventTriggerType::PointerDown, EventTriggerType::PointerUp,
          EventTriggerType::PointerClick, EventTriggerType::BeginDrag, EventTriggerType::EndDrag}) {
        EventTriggerEntry e;
        e.eventID = kind;
        // `kind` is captured by value because the loop variable changes with each turn, while
        // `seen` is shared by all the listeners.
        e.callback.AddListener(
            [&seen, kind](const PointerEvent&) { seen.push_back(EventTriggerName(kind)); });
        trigger->triggers.push_back(e);
    }
    pointer.Click({640, 360});
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerDown", "PointerUp", "PointerClick"}));
    seen.clear();
    pointer.Drag({640, 360}, {700, 360}, 3);
    // The area spans 540..740 pixels, so the drag to x = 700 is released on the node where it
    // began, and a click follows even after a drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerDown", "BeginDrag", "PointerUp", "EndDrag",
                                              "PointerClick"}));
}

// Counts world presses.
class WorldPresses : public Component {
  public:
    int begins = 0, ends = 0, clicks = 0;
    void OnPressBegin(const PointerEvent&) override { ++begins; }
    void OnPressEnd(const PointerEvent&) override { ++ends; }
    void OnClick(const PointerEvent&) override { ++clicks; }
};

TEST_F(InterfaceInput, WorldPressIsDeliveredUnderAnInterfaceElement) {
    int clicks = 0;
    PushButton* b = Button("Over", Root(), {0, 0}, &clicks);
    Node* world = EmptyScene().CreateNode("Ground");
    world->AddComponent<BoxHitShape>()->size = {20, 20};
    auto* presses = world->AddComponent<WorldPresses>();
    pointer.Click(Center(b));
    EXPECT_EQ(clicks, 1);
    // The same click reaches the component behind the button; the interface does not swallow it.
    EXPECT_EQ(presses->begins, 1) << "components ask IsPointerOverUI themselves";
    EXPECT_EQ(InterfaceRouter::PressedNode(), nullptr);
}

TEST_F(InterfaceInput, LosingFocusEndsThePressWithoutAClick) {
    int clicks = 0;
    PushButton* b = Button("Over", Root(), {0, 0}, &clicks);
    Node* world = EmptyScene().CreateNode("Ground");
    world->AddComponent<BoxHitShape>()->size = {20, 20};
    auto* presses = world->AddComponent<WorldPresses>();
    pointer.Press(Center(b));
    EXPECT_TRUE(b->IsPressed());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The event carries the id of the runtime's own window, as SDL's own focus events do.
    e.window.windowID = SDL_GetWindowID(Runtime::Get().Window());
    SDL_PushEvent(&e);
    // SDL_PushEvent only queues the event, so a frame has to run before the press can end.
    Step(1);
    EXPECT_FALSE(b->IsPressed());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(presses->ends, 1);
    pointer.Release();  // the release arrives late: nothing is pressed any more
    EXPECT_EQ(clicks, 0);
    // Still 1: the press was already ended by the focus loss, and the late release must not end it
    // twice.
    EXPECT_EQ(presses->ends, 1);
    EXPECT_EQ(presses->clicks, 0);
}

TEST_F(InterfaceInput, HitShapesOnInterfaceNodesCoverTheirRectangle) {
    LayoutRect* r = Rect("Shape", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
    auto* box = r->GetNode()->AddComponent<BoxHitShape>();
    auto* presses = r->GetNode()->AddComponent<WorldPresses>();
    // No size is set on the shape; its box follows the layout rectangle, in canvas units around
    // the centred pivot.
    EXPECT_EQ(box->LocalBox(), (app::Rect{-150, -150, 300, 300}));
    // 300 units are 200 pixels, so the edge is 100 pixels from the centre: 90 is inside, and 110
    // below is outside.
    pointer.Click({640 + 90, 360});
    EXPECT_EQ(presses->begins, 1) << "routed by the interface, once";
    pointer.Click({640 + 110, 360});
    EXPECT_EQ(presses->begins, 1);
}

}  // namespace
}  // namespace app::test
