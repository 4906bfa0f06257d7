/*
 * Scrolls a content rectangle inside a view by drag, by code and by glide. These movements go
 * through MoveContent, which clamps them and shifts the content's anchoredPosition. BeginDrag must
 * come before Drag, since it sets the point and time that the first step is measured from; Drag
 * also estimates velocity_, which Update spends after EndDrag.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRect.h"

namespace app {

RUNTIME_COMPONENT(ScrollView) {
    t.Field("content", &ScrollView::content);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("inertia", &ScrollView::inertia);
    t.Field("decelerationRate", &ScrollView::decelerationRate);
    t.Field("clip", &ScrollView::clip);
    t.Field("wheelStep", &ScrollView::wheelStep);
}

namespace {
// The content's rectangle and the view's, both in the view's local frame.
struct Frames {
    Rect view, content;
};

bool FramesOf(const ScrollView& sv, const LayoutRect& content, Frames& f) {
    const LayoutRect* own = sv.GetComponent<LayoutRect>();
    // Adding the content's local position converts one level of nesting, so the content must be a
    // direct child of the view's node.
    if (!own || content.GetNode()->Parent() != sv.GetNode()) return false;
    f.view = own->LocalRect();
    f.content = content.LocalRect();
    const Vec3 p = content.GetNode()->LocalPosition();
    f.content.x += p.x;
    f.content.y += p.y;
    return true;
}
}  // namespace

Vec2 ScrollView::Range() const {
    Frames f;
    if (!content || !FramesOf(*this, *content, f)) return {};
    return {std::max(0.0f, f.content.w - f.view.w), std::max(0.0f, f.content.h - f.view.h)};
}

// With a 400 high view and 1000 high content at rest, the range is 600, so a delta.y of 700 moves
// the content up by 600. A disabled axis loses its delta but is still clamped, so even a zero
// delta can bring content back into bounds.
void ScrollView::MoveContent(Vec2 delta) {
    Frames f;
    if (!content || !FramesOf(*this, *content, f)) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Vec2 range = Range();
    // Offsets from the rest position (content's left edge on the view's left, top on top).
    const float ox = std::clamp(f.content.x + delta.x - f.view.x, -range.x, 0.0f);
    const float oy =
        std::clamp((f.content.y + f.content.h + delta.y) - (f.view.y + f.view.h), 0.0f, range.y);
    const Vec2 moved{(f.view.x + ox) - f.content.x,
                     (f.view.y + f.view.h + oy) - (f.content.y + f.content.h)};
    if (moved.x == 0 && moved.y == 0) return;
    content->SetAnchoredPosition(content->anchoredPosition + moved);
    Node::MarkVisualChange();
}

Vec2 ScrollView::ScreenToContent(Vec2 d) const {
    const Canvas* canvas =
        GetComponent<LayoutRect>() ? GetComponent<LayoutRect>()->GetCanvas() : nullptr;
    const float k = canvas ? canvas->PixelsPerUnit() : 1.0f;
    const Vec3 s = node().LossyScale();
    // At 2 pixels per unit and scale 1, a 30 pixel drag is 15 units. The floor of 1e-6 prevents
    // division by a zero scale.
    return {d.x / (k * std::max(std::fabs(s.x), 1e-6f)),
            d.y / (k * std::max(std::fabs(s.y), 1e-6f))};
}

Vec2 ScrollView::NormalizedPosition() const {
    Frames f;
    if (!content || !FramesOf(*this, *content, f)) return {};
    const Vec2 r = Range();
    return {r.x > 0 ? (f.view.x - f.content.x) / r.x : 0,
            r.y > 0 ? ((f.content.y + f.content.h) - (f.view.y + f.view.h)) / r.y : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    Frames f;
    if (!content || !FramesOf(*this, *content, f)) return;
    const Vec2 r = Range(), now = NormalizedPosition();
    // Moving towards the far end shifts content left but up, hence the opposite signs: from 0.25
    // to 0.75 over a range of 600 is -300 in x or +300 in y.
    MoveContent({-(p.x - now.x) * r.x, (p.y - now.y) * r.y});
}

void ScrollView::BeginDrag(Vec2 screen) {
    dragging_ = true;
    last_ = screen;
    velocity_ = {};
    lastTime_ = Clock::Main().RealTime();
}

void ScrollView::Drag(Vec2 screen) {
    const Vec2 d = ScreenToContent(screen - last_);
    last_ = screen;
    MoveContent(d);
    const double now = Clock::Main().RealTime();
    const float dt = static_cast<float>(now - lastTime_);
    lastTime_ = now;
    // Averaging smooths uneven steps: from rest, two steps at 500 units per second give 250, then
    // 375. A step with no elapsed time is skipped to avoid dividing by zero.
    if (dt > 0) velocity_ = velocity_ * 0.5f + d / dt * 0.5f;
}

void ScrollView::EndDrag(Vec2 screen) {
    Drag(screen);
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::Update() {
    if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
    const float dt = static_cast<float>(Clock::Main().RealDeltaTime());
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 falls to 135 after one second. The clamp keeps a glide from speeding up.
    velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (velocity_.Length() < 1) velocity_ = {};
}

}  // namespace app
