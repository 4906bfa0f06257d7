// The layout pass: before routing (so the pointer meets fresh rectangles) and after the frame's
// updates and tweens (so drawing does), every canvas places its root for the screen, layout
// groups arrange their children and every rectangle is placed in its parent's. A pass runs only
// when something may have moved a rectangle: a visible change since the last pass (rectangles,
// transforms, activity, components) or a new screen size; a still screen costs no layout.
#include "platform/ui/InterfaceLayout.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRect.h"

namespace app {
namespace {

unsigned long long layoutPasses = 0;

void LayOut() {
    for (Canvas* canvas : Canvas::Sorted()) {
        canvas->PlaceRoot();
        WalkInterface(canvas, [](const InterfaceVisit& v) {
            if (LayoutRect* r = v.node->GetComponent<LayoutRect>()) r->Apply();
            // Walked in place: this runs twice a frame over every interface node.
            for (const auto& c : v.node->Components())
                if (auto* g = ComponentCast<LayoutGroup>(c.get()); g && g->IsActiveAndEnabled())
                    g->ArrangeNow();
            return true;
        });
    }
}

class InterfaceLayout : public RuntimeSystem {
  public:
    int Order() const override { return -900; }
    void OnEvent(const SDL_Event& e) override {
        if (e.type == SDL_WINDOWEVENT) laidOutAt_ = 0;
    }
    void OnRoute() override { LayOutIfChanged(); }
    void OnLateUpdate() override { LayOutIfChanged(); }

  private:
    void LayOutIfChanged() {
        // Placing the roots is cheap (a few canvases) and catches their settings written
        // directly; a root that moves marks a change, which the check below sees.
        for (Canvas* canvas : Canvas::Sorted()) canvas->PlaceRoot();
        const int w = Screen::Width(), h = Screen::Height();
        const auto& groups = LayoutGroup::Enabled();
        if (Node::VisualVersion() == laidOutAt_ && w == width_ && h == height_ &&
            std::none_of(groups.begin(), groups.end(),
                         [](const LayoutGroup* g) { return g->SettingsChanged(); }))
            return;
        // Read before the pass: a pass that moves something runs again, until one moves nothing
        // (a group sized by children placed later in the same pass settles so).
        laidOutAt_ = Node::VisualVersion();
        width_ = w;
        height_ = h;
        LayOut();
        ++layoutPasses;
    }

    unsigned long long laidOutAt_ = 0;
    int width_ = 0, height_ = 0;
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InterfaceLayout>();

}  // namespace

unsigned long long InterfaceLayoutPasses() {
    return layoutPasses;
}
}  // namespace app
