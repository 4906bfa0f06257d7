// The layout pass: before routing (so the pointer meets fresh rectangles) and after the frame's
// updates and tweens (so drawing does), every canvas places its root for the screen, layout
// groups arrange their children and every rectangle is placed in its parent's.
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRect.h"

namespace bix {
namespace {

void LayOut() {
    for (Canvas* canvas : Canvas::Sorted()) {
        canvas->PlaceRoot();
        WalkInterface(canvas, [](const InterfaceVisit& v) {
            if (LayoutRect* r = v.node->GetComponent<LayoutRect>()) r->Apply();
            // Walked in place: this runs twice a frame over every interface node.
            for (const auto& c : v.node->Components())
                if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->IsActiveAndEnabled())
                    g->Arrange();
            return true;
        });
    }
}

class InterfaceLayout : public RuntimeSystem {
  public:
    int Order() const override { return -900; }
    void OnRoute() override { LayOut(); }
    void OnLateUpdate() override { LayOut(); }
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InterfaceLayout>();

}  // namespace
}  // namespace bix
