/*
 * Checks when IsPointerOverUI answers true: in the frame in which a press begins over an interface
 * element that is not on the named layer. The answer changes from frame to frame, so a probe
 * component asks in its Update, and the tests read its latest answer after driving a simulated
 * mouse or finger.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "support/PointerDriver.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

// Records, every frame, whether a press began over the interface.
class OverUiProbe : public Component {
  public:
    // Gains one entry per Update, so the last one is the answer of the latest frame.
    std::vector<bool> seen;
    void Update() override { seen.push_back(GameTools::IsPointerOverUI("Default")); }
};

class PointerOverUiTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Scene& scene = EmptyScene();
        Node* cam = scene.CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        Node* canvas = scene.CreateNode("Canvas");
        // Without scaling, canvas units match screen pixels, so the tests can press at box
        // coordinates directly.
        canvas->AddComponent<Canvas>()->scaleWithScreen = false;
        uiButton = Box(canvas, "Panel", 5, {100, 100});
        defaultLayer = Box(canvas, "Decor", 0, {400, 100});
        probe = scene.CreateNode("Probe")->AddComponent<OverUiProbe>();
        Step();
    }
    // Anchors and pivot sit in the lower left corner, so `at` is that corner of a 100 by 100 box.
    // "Decor" at (400, 100) thus has its centre at (450, 150), where the tests press.
    Node* Box(Node* parent, const char* name, int layer, Vec2 at) {
        Node* n = parent->CreateChild(name);
        n->SetLayer(layer);
        auto* r = n->AddComponent<LayoutRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition(at);
        r->SetSizeDelta({100, 100});
        n->AddComponent<ImageWidget>();
        return n;
    }
    // Needs at least one recorded frame; the Step at the end of SetUp provides it.
    bool Last() const { return probe->seen.back(); }

    test::PointerDriver pointer;
    OverUiProbe* probe = nullptr;
    Node *uiButton = nullptr, *defaultLayer = nullptr;
};

TEST_F(PointerOverUiTest, TrueOnlyInTheFrameAPressBeginsOverAnElementOfAnotherLayer) {
    pointer.MoveTo({150, 150});
    EXPECT_FALSE(Last());  // no press
    pointer.Press({150, 150});
    EXPECT_TRUE(Last());
    pointer.Hold(1);
    EXPECT_FALSE(Last());  // still held over it, but the press began a frame ago
    pointer.Release();
    EXPECT_FALSE(Last());

    pointer.Press({450, 150});  // an element on the ignored layer "Default"
    EXPECT_FALSE(Last());
    pointer.Release();
    pointer.Press({800, 500});  // nothing there
    EXPECT_FALSE(Last());
    pointer.Release();
}

TEST_F(PointerOverUiTest, AnUnknownLayerNameIgnoresNoLayer) {
    bool over = false;
    struct Probe : Component {
        bool* out;
        void Update() override { *out = GameTools::IsPointerOverUI("No Such Layer"); }
    };
    // `out` has to be set before the next frame, because Update writes through it unchecked.
    EmptyScene().CreateNode("p2")->AddComponent<Probe>()->out = &over;
    // The same spot gave false while "Default" was the ignored layer, so true here comes from the
    // layer name alone.
    pointer.Press({450, 150});
    EXPECT_TRUE(over);
    pointer.Release();
}

TEST_F(PointerOverUiTest, AFingerCountsLikeTheMouse) {
    test::PointerDriver finger(test::PointerDriver::Touch);
    finger.Press({150, 150});
    EXPECT_TRUE(Last());
    finger.Hold(1);
    EXPECT_FALSE(Last());
    finger.Release();
}

}  // namespace
}  // namespace app
