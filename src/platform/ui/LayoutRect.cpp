/*
 * Derives a node's local position and size from its anchors, pivot and offsets, measured against
 * the parent's rectangle. Sizes are computed on demand: Size asks the parent's LocalRect, which
 * asks its own Size, so a query climbs until a node has no parent rectangle or a canvas supplies
 * the size. Apply writes the position and remembers it in writtenAt_, which lets the next call
 * tell a move made elsewhere from its own.
 */
#include "platform/ui/LayoutRect.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace app {

RUNTIME_COMPONENT(LayoutRect) {
    t.Field("anchorMin", &LayoutRect::anchorMin);
    t.Field("anchorMax", &LayoutRect::anchorMax);
    t.Field("pivot", &LayoutRect::pivot);
    t.Field("anchoredPosition", &LayoutRect::anchoredPosition);
    t.Field("sizeDelta", &LayoutRect::sizeDelta);
}

namespace {

[[maybe_unused]] const bool rectKey = [] {
    // Keys absent from the JSON leave the component's current values, and an existing LayoutRect
    // is reused.
    NodeKeys::Register("rect", [](Node* node, const Json& j, LoadContext& ctx) {
        LayoutRect* r = node->GetComponent<LayoutRect>();
        if (!r) r = node->AddComponent<LayoutRect>();
        auto read = [&](const char* key, Vec2& v) {
            if (j.contains(key)) FieldIO<Vec2>::Read(j[key], v, ctx);
        };
        read("anchorMin", r->anchorMin);
        read("anchorMax", r->anchorMax);
        read("pivot", r->pivot);
        read("anchoredPosition", r->anchoredPosition);
        read("sizeDelta", r->sizeDelta);
    });
    return true;
}();

struct ParentFrame {
    Vec2 size;
    Vec2 min;  // lower-left corner in the parent's local frame
};

ParentFrame ParentOf(const Node& node) {
    const Node* parent = node.Parent();
    const LayoutRect* pr = parent ? parent->GetComponent<LayoutRect>() : nullptr;
    // Without a parent rectangle the frame has zero size, so the anchors have no effect and
    // sizeDelta is the whole size.
    if (!pr) return {};
    const Rect r = pr->LocalRect();
    return {{r.w, r.h}, {r.x, r.y}};
}

// In an 800 x 600 parent with a centred pivot, anchors at (0, 1) give (-400, 300); an
// anchoredPosition of (20, -20) then puts the node at (-380, 280).
Vec2 AnchorPoint(const LayoutRect& r, const ParentFrame& p) {
    const Vec2 lo = p.min + Vec2(r.anchorMin.x * p.size.x, r.anchorMin.y * p.size.y);
    const Vec2 hi = p.min + Vec2(r.anchorMax.x * p.size.x, r.anchorMax.y * p.size.y);
    return {Lerp(lo.x, hi.x, r.pivot.x), Lerp(lo.y, hi.y, r.pivot.y)};
}

}  // namespace

void LayoutRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Apply();
}

void LayoutRect::SetPivot(Vec2 p) {
    if (p == pivot) return;
    pivot = p;
    Apply();
    Node::MarkVisualChange();
}

void LayoutRect::SetAnchoredPosition(Vec2 p) {
    anchoredPosition = p;
    Apply();
}

// Apply is not needed here, because the node's position depends on anchors, pivot and parent but
// not on its own size.
void LayoutRect::SetSizeDelta(Vec2 s) {
    if (s == sizeDelta) return;
    sizeDelta = s;
    Node::MarkVisualChange();
}

void LayoutRect::SetSize(Vec2 size) {
    const ParentFrame p = GetNode() ? ParentOf(node()) : ParentFrame{};
    // Inverse of Size: a width of 780 with anchors 0 to 1 in an 800 wide parent stores -20.
    SetSizeDelta({size.x - (anchorMax.x - anchorMin.x) * p.size.x,
                  size.y - (anchorMax.y - anchorMin.y) * p.size.y});
}

Vec2 LayoutRect::Size() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->DrivesRoot()) return c->CanvasSize();
    const ParentFrame p = GetNode() ? ParentOf(node()) : ParentFrame{};
    return {std::max(0.0f, sizeDelta.x + (anchorMax.x - anchorMin.x) * p.size.x),
            std::max(0.0f, sizeDelta.y + (anchorMax.y - anchorMin.y) * p.size.y)};
}

Rect LayoutRect::LocalRect() const {
    const Vec2 s = Size();
    // A canvas node is centred whatever its pivot field says.
    const Vec2 pv = GetComponent<Canvas>() ? Vec2{0.5f, 0.5f} : pivot;
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Canvas* LayoutRect::GetCanvas() const {
    return GetNode() ? node().GetComponentInParent<Canvas>() : nullptr;
}

Rect LayoutRect::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const Rect r = LocalRect();
    const Vec3 a = node().TransformPoint({r.x, r.y, 0}),
               b = node().TransformPoint({r.x + r.w, r.y + r.h, 0});
    Vec2 sa = a.xy(), sb = b.xy();
    if (canvas) sa = canvas->ToScreen(a), sb = canvas->ToScreen(b);
    return {std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::fabs(sb.x - sa.x),
            std::fabs(sb.y - sa.y)};
}

void LayoutRect::OnEnable() {
    // Keep the place the file or the creator gave; only later moves are read back.
    if (!written_) Apply();
}

void LayoutRect::Apply() {
    if (!GetNode() || GetComponent<Canvas>()) return;
    const ParentFrame p = ParentOf(node());
    const Vec2 anchor = AnchorPoint(*this, p);
    const Vec3 local = node().LocalPosition();
    // A position other than the last one written is a move by other code: going from (-380, 280)
    // to (-370, 280) turns an offset of (20, -20) into (30, -20). When just the parent was
    // resized, the offset stays and the node follows its anchor.
    if (written_ && local.xy() != writtenAt_) anchoredPosition = local.xy() - anchor;
    writtenAt_ = anchor + anchoredPosition;
    written_ = true;
    node().SetLocalPosition({writtenAt_.x, writtenAt_.y, local.z});
}

}  // namespace app
