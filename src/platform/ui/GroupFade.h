#pragma once
// Fades a subtree of the interface: its alpha multiplies every widget below it (0 hides them).
// With interactable off, the buttons below do not click; with blocksRaycasts off, the
// pointer passes through the subtree.
#include "platform/scene/Component.h"

namespace app {

class GroupFade : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a);
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    /// False when some enabled GroupFade at or above `node` is not interactable.
    static bool AllowsInteraction(const class Node* node);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace app
