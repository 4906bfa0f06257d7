/*
 * Holds the fade and input switches of a subtree and requests a redraw when its alpha or enabled
 * state changes.
 */
#include "platform/ui/GroupFade.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace app {

RUNTIME_COMPONENT(GroupFade) {
    t.Field("alpha", &GroupFade::alpha);
    t.Field("interactable", &GroupFade::interactable);
    t.Field("blocksRaycasts", &GroupFade::blocksRaycasts);
}

void GroupFade::SetAlpha(float a) {
    // Clamping first makes 1.5 on a full alpha count as no change.
    a = Clamp01(a);
    if (a == alpha) return;
    alpha = a;
    Node::MarkVisualChange();
}

// A blocking group above cannot be overruled by one further down; a null node is allowed.
bool GroupFade::AllowsInteraction(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        for (const GroupFade* g : n->GetComponents<GroupFade>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

void GroupFade::OnEnable() {
    Node::MarkVisualChange();
}
void GroupFade::OnDisable() {
    Node::MarkVisualChange();
}

}  // namespace app
