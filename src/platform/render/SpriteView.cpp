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
    // A frame mostly moves a view or two a few places (a picture under a finger): insert those
    // where they belong, and sort at once what turns out to be more shuffled. The views lie
    // apart in memory: the walk asks for those a few steps ahead meanwhile.
    const size_t n = views.size();
    size_t moves = 0, first = n, last = 0;
    for (size_t i = 1; i < n && moves <= n; ++i) {
        if (i + 32 < n) __builtin_prefetch(&views[i + 32]->drawOrder);
        SpriteView* v = views[i];
        size_t at = i;
        for (; at > 0 && DrawnBelow(v, views[at - 1]); --at, ++moves) views[at] = views[at - 1];
        if (at == i) continue;
        views[at] = v;
        first = std::min(first, at);
        last = i;
    }
    if (moves > n) {
        std::sort(views.begin(), views.end(), DrawnBelow);
        list.Renumber(0, n);
    } else if (first < n) {
        list.Renumber(first, last + 1);
    }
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
