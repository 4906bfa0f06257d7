#include "platform/render/SpriteView.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace app {
namespace {
unsigned long long nextSerial = 1;
}  // namespace

SpriteView::List& SpriteView::Views() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* views = new List;
    return *views;
}

RUNTIME_COMPONENT(SpriteView) {
    t.Field("sprite", &SpriteView::sprite);
    t.Field("drawOrder", &SpriteView::drawOrder);
    t.Field("flipX", &SpriteView::flipX);
    t.Field("color", &SpriteView::color);
    t.Field("material", &SpriteView::material);
}

SpriteView::SpriteView() : serial_(nextSerial++) {}

void SpriteView::OnEnable() {
    Views().Add(this);
    Node::MarkVisualChange();
}

void SpriteView::OnDisable() {
    Views().Remove(this);
    Node::MarkVisualChange();
}

bool SpriteView::DrawnBelow(const SpriteView* a, const SpriteView* b) {
    return a->drawOrder != b->drawOrder ? a->drawOrder < b->drawOrder : a->serial_ < b->serial_;
}

const std::vector<SpriteView*>& SpriteView::Sorted() {
    List& list = Views();
    list.Compact();
    std::vector<SpriteView*>& views = list.Items();
    // Draw orders may also be written straight into the field, so check rather than trust a flag.
    auto unsorted = std::is_sorted_until(views.begin(), views.end(), DrawnBelow);
    if (unsorted == views.end()) return views;
    // A frame mostly moves a view or two a few places (a picture under a finger): insert those
    // where they belong, and sort at once what turns out to be more shuffled.
    size_t moves = 0;
    for (; unsorted != views.end() && moves <= views.size(); ++unsorted) {
        SpriteView* v = *unsorted;
        auto at = unsorted;
        for (; at != views.begin() && DrawnBelow(v, *(at - 1)); --at, ++moves) *at = *(at - 1);
        *at = v;
    }
    if (unsorted != views.end()) std::sort(views.begin(), views.end(), DrawnBelow);
    list.Renumber();
    return views;
}

Vec2 SpriteView::WorldToSprite(Vec2 world) const {
    Vec2 local = node().InverseTransformPoint(world).xy();
    if (flipX) local.x = -local.x;
    return local;
}

void SpriteView::SetSprite(const Sprite& s) {
    if (s == sprite) return;
    sprite = s;
    Node::MarkVisualChange();
}

void SpriteView::SetDrawOrder(int order) {
    if (order == drawOrder) return;
    drawOrder = order;
    Node::MarkVisualChange();
}

void SpriteView::SetFlipX(bool flip) {
    if (flip == flipX) return;
    flipX = flip;
    Node::MarkVisualChange();
}

void SpriteView::SetColor(Color c) {
    if (c == color) return;
    color = c;
    Node::MarkVisualChange();
}

void SpriteView::SetMaterial(const Material& m) {
    if (m == material && static_cast<bool>(m) == static_cast<bool>(material)) return;
    material = m;
    Node::MarkVisualChange();
}

}  // namespace app
