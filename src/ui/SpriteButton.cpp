#include "ui/SpriteButton.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace app {

RUNTIME_COMPONENT(SpriteButton) {
    t.Field("onClick", &SpriteButton::onClick);
}

void SpriteButton::Start() {
    onClick.AddListener([this] { DoAnim(); });
    BoxHitShape* box = GetComponent<BoxHitShape>();
    // Without a size of its own the new shape covers the sprite.
    if (!box) box = node().AddComponent<BoxHitShape>();
    collider = Handle<BoxHitShape>(box);
}

void SpriteButton::OnClick(const PointerEvent&) {
    onClick.Invoke();
}

void SpriteButton::DoAnim() {
    anim.Play(*this);
}

void SpriteButton::OnDisable() {
    anim.SettleAtRest(*this);
}

void SpriteButton::OnDestroy() {
    anim.Kill();
}

}  // namespace app
