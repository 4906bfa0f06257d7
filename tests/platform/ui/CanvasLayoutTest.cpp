/*
 * Builds small interfaces under one canvas and checks them as numbers from LayoutRect and as
 * pixels from captured frames. Sizes are given in canvas units; the 1280 x 720 window against the
 * 1920 x 1080 reference makes a unit 2/3 of a pixel. Screen positions count from the lower left
 * corner, with y growing upwards. Layout groups place their children in a layout pass, so a frame
 * is run between changing something and reading the children's positions. The last test builds its
 * tree from a scene document and then clicks through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/data/SceneFile.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GroupFade.h"
#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PushButton.h"

namespace app::test {
namespace {

using CanvasLayout = InterfaceFixture;

// Runs one frame after the resize, so that Screen and the layout have the new size when this
// returns; callers read them at once.
void ResizeWindow(int w, int h) {
    SDL_SetWindowSize(Runtime::Get().Window(), w, h);
    Runtime::Get().Frame(1.0 / 60);
}

TEST_F(CanvasLayout, ScalesFromTheReferenceResolution) {
    Step(1);
    // 1280 / 1920 and 720 / 1080 are both 2/3, so in this window matching the width or the height
    // gives the same factor. The two differ only once the window's shape does.
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(canvas->CanvasSize().x, 1920, 0.01);
    EXPECT_NEAR(canvas->CanvasSize().y, 1080, 0.01);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->ScaleFactor(), 720.0f / 1080.0f, 1e-5);
    ResizeWindow(1080, 1920);  // portrait: match the height
    ASSERT_EQ(Screen::Width(), 1080);
    // Matching the height gives 1920 / 1080, about 1.78; matching the width, below, gives 1080 /
    // 1920, about 0.56.
    EXPECT_NEAR(canvas->ScaleFactor(), 1920.0f / 1080.0f, 1e-4);
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->ScaleFactor(), 1080.0f / 1920.0f, 1e-4);
}

TEST_F(CanvasLayout, CornerWidgetStaysInItsCornerAtTwoWindowSizes) {
    // Anchor and pivot are both the upper right corner, so the offset of -10 is the gap between
    // the widget's own corner and the screen's.
    LayoutRect* r = Rect("Corner", Root(), {1, 1}, {1, 1}, {-10, -10}, {90, 60});
    r->GetNode()->AddComponent<ImageWidget>()->SetColor({1, 0, 0, 1});
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        // The fixture's window already has the first size.
        if (w != 1280) ResizeWindow(w, h);
        const FrameImage img = FrameImage::Capture();
        ASSERT_EQ(img.Width(), w);
        const float s = canvas->ScaleFactor();
        const app::Rect sr = r->ScreenRect();
        EXPECT_NEAR(sr.x + sr.w, w - 10 * s, 0.6) << w;
        EXPECT_NEAR(sr.y + sr.h, h - 10 * s, 0.6) << w;
        EXPECT_NEAR(sr.w, 90 * s, 0.6);
        // Measured from the upper right corner the box spans 10 to 100 units across and 10 to 70
        // down. The three probes fall inside it, in the 10-unit margin, and 4 units beyond its
        // left edge.
        EXPECT_TRUE(img.At(static_cast<int>(w - 40 * s), static_cast<int>(h - 30 * s)).Near(kRed))
            << w;
        EXPECT_TRUE(img.At(static_cast<int>(w - 5 * s), static_cast<int>(h - 5 * s)).Near(kBlack))
            << w;
        EXPECT_TRUE(
            img.At(static_cast<int>(w - 104 * s), static_cast<int>(h - 30 * s)).Near(kBlack))
            << w;
    }
}

TEST_F(CanvasLayout, StretchedRectanglesFollowTheirParent) {
    LayoutRect* bar = Rect("Bar", Root(), {0, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    // With anchors at 0 and 1 the width is the parent's plus sizeDelta.x, here 1920 + 0 units, or
    // 1280 pixels. The height has equal anchors and stays at 100.
    bar->anchorMax = {1, 0};
    bar->Apply();
    Step(1);
    EXPECT_NEAR(bar->Size().x, 1920, 0.01);
    EXPECT_NEAR(bar->ScreenRect().w, 1280, 0.5);
    EXPECT_NEAR(bar->ScreenRect().y, 0, 0.5);
    // Moving the node in code moves its anchored position with it.
    bar->GetNode()->SetLocalPosition({0, -400, 0});
    Step(1);
    // The node's position counts from the canvas centre, the anchored one from the lower edge at
    // -540: -400 + 540 = 140.
    EXPECT_NEAR(bar->anchoredPosition.y, 140, 0.01);
    ResizeWindow(800, 600);
    EXPECT_NEAR(bar->ScreenRect().w, 800, 0.5);
    EXPECT_NEAR(bar->anchoredPosition.y, 140, 0.01);
}

TEST_F(CanvasLayout, GroupFadeHidesItsSubtree) {
    // The panel draws nothing itself; the red box is its child, so the pixels show the fade
    // reaching down the subtree.
    Node* panel = Rect("Panel", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 600})->GetNode();
    Box("Inner", panel, {0, 0}, {300, 300}, {1, 0, 0, 1});
    auto* fade = panel->AddComponent<GroupFade>();
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kRed));
    fade->SetAlpha(0);
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kBlack));
    fade->SetAlpha(0.5f);
    // Half of 255 over the black background is about 128; the tolerance takes up rounding.
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near({128, 0, 0, 255}, 3));
    // A disabled fade no longer counts, although its alpha is still 0.5.
    fade->SetEnabled(false);
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kRed));
}

TEST_F(CanvasLayout, LaterSiblingsDrawOverEarlierOnes) {
    Box("Under", Root(), {0, 0}, {300, 300}, {1, 0, 0, 1});
    // Shifted by 60 units, or 40 pixels, while both boxes are 200 pixels wide, so the centre pixel
    // lies in both and shows whichever is drawn last.
    ImageWidget* over = Box("Over", Root(), {60, 0}, {300, 300}, {0, 0, 1, 1});
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kBlue));
    // Moves it before "Under", which is now the later sibling and covers it.
    over->GetNode()->SetSiblingIndex(0);
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near(kRed));
}

TEST_F(CanvasLayout, ImagesDrawSprites) {
    // 300 x 150 units are 200 x 100 pixels, so 50 pixels to either side of the centre is the
    // middle of a half.
    LayoutRect* r = Rect("Pic", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 150});
    auto* img = r->GetNode()->AddComponent<ImageWidget>();
    img->SetSprite(Sprite::Load(Fixture("render/halves.svg").string()));
    FrameImage f = FrameImage::Capture();
    EXPECT_TRUE(f.At(640 - 50, 360).Near(kRed));
    EXPECT_TRUE(f.At(640 + 50, 360).Near(kBlue));
    img->preserveAspect = true;
    // The rectangle is now 200 x 400 pixels, but the picture keeps to 200 x 100 in its middle. A
    // point 100 pixels above the centre is inside the rectangle and outside the picture.
    r->SetSizeDelta({300, 600});  // tall: the 2:1 picture sits in the middle
    f = FrameImage::Capture();
    EXPECT_TRUE(f.At(640 - 50, 360).Near(kRed));
    EXPECT_TRUE(f.At(640, 360 + 100).Near(kBlack));
}

TEST_F(CanvasLayout, LayoutGroupsPlaceChildren) {
    LayoutRect* row = Rect("Row", Root(), {0, 1}, {0, 1}, {0, 0}, {1000, 200});
    auto* h = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->paddingLeft = 5;
    h->paddingTop = 7;
    std::vector<LayoutRect*> kids;
    for (int i = 0; i < 3; ++i)
        kids.push_back(Rect("C" + std::to_string(i), row->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                            {100, 50}));
    Step(1);
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = kids[i]->GetNode()->LocalPosition();
        // Left padding 5, then 100 of width and 10 of spacing per earlier child, then half a width
        // to reach the child's centred pivot: 55, 165, 275.
        EXPECT_NEAR(p.x, 5 + i * 110 + 50, 0.01) << i;  // the row's pivot is its upper-left corner
        EXPECT_NEAR(p.y, -7 - 25, 0.01) << i;
    }
    h->childAlignment = ChildAlignment::MiddleCenter;
    Step(1);
    // The children take 3 * 100 + 2 * 10 = 320 of the 995 units left after the padding. Half of
    // the remaining 675 goes before them, which puts the second child at 502.5.
    EXPECT_NEAR(kids[1]->GetNode()->LocalPosition().x, 5 + (995 - 320) / 2.0f + 110 + 50, 0.01);

    LayoutRect* grid = Rect("Grid", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100});
    auto* g = grid->GetNode()->AddComponent<GridLayoutGroup>();
    // In a width of 300 two columns need 220 and three would need 340, so five cells fill three
    // rows. fitContent then replaces the height of 100 with the 340 those rows take.
    g->cellSize = {100, 100};
    g->spacing = {20, 20};
    g->fitContent = true;
    for (int i = 0; i < 5; ++i)
        Rect("G" + std::to_string(i), grid->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    Step(1);
    EXPECT_NEAR(grid->Size().y, 3 * 100 + 2 * 20, 0.01)
        << "two columns fit, five cells make three rows";
    // The third cell opens the second row. From the grid's centre the top is at 170; one row step
    // of 120 and half a cell of 50 bring the centre to 0.
    const Vec3 third = grid->GetNode()->Child(2)->LocalPosition();
    EXPECT_NEAR(third.x, -150 + 50, 0.01);
    EXPECT_NEAR(third.y, 170 - 120 - 50, 0.01);
}

TEST_F(CanvasLayout, LayoutRunsOnlyWhenARectangleASettingOrTheScreenChanged) {
    LayoutRect* row = Rect("Row", Root(), {0, 1}, {0, 1}, {0, 0}, {1000, 200});
    auto* h = row->GetNode()->AddComponent<HorizontalLayoutGroup>();
    LayoutRect* first = Rect("A", row->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    LayoutRect* second = Rect("B", row->GetNode(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
    // Lets the passes caused by building the tree finish before the counter is read.
    Step(3);
    unsigned long long passes = InterfaceLayoutPasses();
    Step(10);
    EXPECT_EQ(InterfaceLayoutPasses(), passes) << "a still screen lays nothing out";

    // Each entry makes a change and tells whether its effect has arrived. The entries build on one
    // another, so their order matters: a first width of 300 puts the second child at 300 + 50 =
    // 350, and the spacing of 20 then moves it to 370.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<bool()> seen;
    } changes[] = {
        {"a rectangle's size",
         [&] {
             first->SetSizeDelta({300, 50});
         },
         [&] { return std::fabs(second->GetNode()->LocalPosition().x - 350) < 0.01f; }},
        {"a group setting written directly", [&] { h->spacing = 20; },
         [&] { return std::fabs(second->GetNode()->LocalPosition().x - 370) < 0.01f; }},
        {"the screen", [&] { ResizeWindow(800, 600); }, [&] { return Screen::Width() == 800; }},
    };
    for (const Change& c : changes) {
        c.make();
        Step(2);
        EXPECT_GT(InterfaceLayoutPasses(), passes) << c.what;
        EXPECT_TRUE(c.seen()) << c.what;
        // Gives follow-up passes time to settle, then takes a new baseline, so that the five still
        // frames are judged apart from the change.
        Step(3);
        passes = InterfaceLayoutPasses();
        Step(5);
        EXPECT_EQ(InterfaceLayoutPasses(), passes) << "still again after " << c.what;
    }
}

TEST_F(CanvasLayout, SceneFilesDeclareTheInterface) {
    // The document mixes the accepted forms: a colour as hex text or as numbers, an event by name
    // or by number, and a rectangle in a "rect" block beside the components.
    const Json doc = Json::parse(R"({"format": 1, "name": "Ui", "nodes": [
      {"name": "Canvas", "tag": "CanvasRoot", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
       "children": [
        {"name": "Tip", "active": true, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [20, 20], "sizeDelta": [200, 100]},
         "components": [{"type": "ImageWidget", "color": "#00ff00"}, {"type": "GroupFade", "alpha": 0.5}]},
        {"name": "Close", "rect": {"sizeDelta": [300, 120]},
         "components": [{"type": "ImageWidget"}, {"type": "PushButton", "pressedColor": [0.5, 0.5, 0.5, 1],
           "onClick": [{"node": "Canvas/Tip", "method": "SetActive", "arg": false}]}],
         "children": [{"name": "Hint", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [1, 0], "sizeDelta": [50, 50]},
           "components": [{"type": "ImageWidget"}, {"type": "EventTrigger", "triggers": [{"eventID": "PointerClick",
             "callback": [{"node": "Canvas/Close/Hint", "method": "SetActive", "arg": false}]}, {"eventID": 2}]}]},
          {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "RichTextLabel", "text": "<b>好</b>", "fontSize": 40, "alignment": 4}]}]}]}]})");
    Scene::SetActive(BuildScene(doc, "Ui", "inline"));
    Step(1);
    Node* tip = Scene::Active()->Find("Canvas/Tip");
    ASSERT_NE(tip, nullptr);
    const auto* r = tip->GetComponent<LayoutRect>();
    EXPECT_EQ(r->sizeDelta, (Vec2{200, 100}));
    // The "rect" block and the components on the same node share one LayoutRect.
    EXPECT_EQ(tip->GetComponents<LayoutRect>().size(), 1u);
    // Anchored to the lower left corner, so the offset of 20 units is simply scaled: about 13.3
    // pixels.
    EXPECT_NEAR(r->ScreenRect().x, 20 * 720.0f / 1080.0f, 0.01);
    EXPECT_FLOAT_EQ(tip->GetComponent<GroupFade>()->alpha, 0.5f);
    // Stretched over its parent with no size of its own, the label takes the button's 300 units.
    EXPECT_NEAR(Scene::Active()->Find("Canvas/Close/Label")->GetComponent<LayoutRect>()->Size().x,
                300, 0.01);
    EXPECT_TRUE(pointer.ClickButton("Canvas/Close"));
    EXPECT_FALSE(tip->ActiveSelf()) << "the file's click call ran";
    Node* hint = Scene::Active()->Find("Canvas/Close/Hint");
    // The second trigger has no callback and is kept all the same; its number 2 reads as
    // PointerDown.
    ASSERT_EQ(hint->GetComponent<EventTrigger>()->triggers.size(), 2u);
    EXPECT_EQ(hint->GetComponent<EventTrigger>()->triggers[1].eventID,
              EventTriggerType::PointerDown);
    // The hint has no PushButton and answers through its EventTrigger. Its lower right corner
    // touches the button's upper left one, so the two do not overlap.
    EXPECT_TRUE(pointer.ClickButton("Canvas/Close/Hint"));
    EXPECT_FALSE(hint->ActiveSelf()) << "the trigger's file call ran";
}

}  // namespace
}  // namespace app::test
