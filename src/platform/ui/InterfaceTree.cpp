#include "platform/ui/InterfaceTree.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFade.h"

namespace app {
namespace {

using Visit = std::function<bool(const InterfaceVisit&)>;
using Leave = std::function<void(Node*)>;

void Walk(Node* node, float alpha, bool raycastable, const Visit& visit, const Leave& leave) {
    if (!node->ActiveSelf()) return;
    for (const auto& c : node->Components()) {
        const auto* g = ComponentCast<GroupFade>(c.get());
        if (!g || !g->Enabled()) continue;
        alpha *= g->alpha;
        raycastable = raycastable && g->blocksRaycasts;
    }
    if (!visit({node, alpha, raycastable})) return;
    // Index loop: a visit may add children (layout groups do not, labels do not), never remove.
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        // A nested canvas draws on its own; a hidden child is passed over before its components
        // are looked at (a picture's hidden labels are many).
        if (!child->ActiveSelf() || child->GetComponent<Canvas>()) continue;
        Walk(child, alpha, raycastable, visit, leave);
    }
    if (leave) leave(node);
}

}  // namespace

void WalkInterface(Canvas* canvas, const Visit& visit, const Leave& leave) {
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Walk(canvas->GetNode(), 1.0f, true, visit, leave);
}

}  // namespace app
