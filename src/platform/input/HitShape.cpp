#include "platform/input/HitShape.h"

#include <climits>
#include <limits>

#include "platform/render/SpriteView.h"
#include "platform/scene/Node.h"

namespace app {
namespace {
// Shapes without a sprite view rank by their own creation, after every sprite view made so far.
unsigned long long nextSerial = 1ull << 40;
}  // namespace

HitShape::List& HitShape::Shapes() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* shapes = new List;
    return *shapes;
}

HitShape::HitShape() : serial_(nextSerial++) {}

void HitShape::OnEnable() {
    Shapes().Add(this);
}
void HitShape::OnDisable() {
    Shapes().Remove(this);
}
const std::vector<HitShape*>& HitShape::All() {
    Shapes().Compact();
    return Shapes().Items();
}

int HitShape::PickOrder() const {
    const SpriteView* sv = GetComponent<SpriteView>();
    return sv ? sv->drawOrder : INT_MIN;
}

unsigned long long HitShape::PickSerial() const {
    const SpriteView* sv = GetComponent<SpriteView>();
    return sv ? sv->Serial() : serial_;
}

bool HitShape::Below(const HitShape* a, const HitShape* b) {
    const int oa = a->PickOrder(), ob = b->PickOrder();
    return oa != ob ? oa < ob : a->PickSerial() < b->PickSerial();
}

float HitShape::DistanceTo(Vec2 world) const {
    return Contains(world) ? 0.0f : std::numeric_limits<float>::infinity();
}

Vec2 HitShape::ToLocal(Vec2 world) const {
    if (const SpriteView* sv = GetComponent<SpriteView>()) return sv->WorldToSprite(world);
    return node().InverseTransformPoint(world).xy();
}

}  // namespace app
