/*
 * Tests a point against a local rectangle taken from the component's own size, else the node's
 * sprite, else a BoundsSource.
 */
#include "platform/input/BoxHitShape.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/BoundsSource.h"
#include "platform/render/SpriteView.h"

namespace app {

RUNTIME_COMPONENT(BoxHitShape) {
    t.Field("size", &BoxHitShape::size);
    t.Field("offset", &BoxHitShape::offset);
}

Rect BoxHitShape::LocalBox() const {
    // Here `offset` is the centre; for the other sources it shifts their rectangle. Size (4, 2)
    // with offset (1, 0) gives x -1, y -1, width 4, height 2.
    if (size.x > 0 && size.y > 0)
        return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    if (const SpriteView* sv = GetComponent<SpriteView>(); sv && sv->sprite) {
        Rect b = sv->sprite.LocalBounds();
        b.x += offset.x;
        b.y += offset.y;
        return b;
    }
    if (const BoundsSource* r = GetComponent<BoundsSource>()) {
        Rect b = r->LocalRect();
        b.x += offset.x;
        b.y += offset.y;
        return b;
    }
    return {};
}

bool BoxHitShape::Contains(Vec2 world) const {
    const Rect box = LocalBox();
    return box.w > 0 && box.h > 0 && box.Contains(ToLocal(world));
}

}  // namespace app
