#include "session/PictureArea.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Every edge of the largest clear rectangle lies on an edge of the bounds or of a cover, so
// trying each combination of those edges finds it; a screen has a few dozen controls and this
// runs once per change of shape.
Rect LargestClearRect(Rect bounds, const std::vector<Rect>& covers) {
    std::vector<Rect> inside;
    for (const Rect& c : covers)
        if (Overlaps(c, bounds)) inside.push_back(Intersect(c, bounds));
    std::vector<float> lefts{bounds.x}, rights{bounds.x + bounds.w};
    std::vector<float> bottoms{bounds.y}, tops{bounds.y + bounds.h};
    for (const Rect& c : inside) {
        lefts.push_back(c.x + c.w);
        rights.push_back(c.x);
        bottoms.push_back(c.y + c.h);
        tops.push_back(c.y);
    }
    Rect best;
    float bestArea = 0;
    for (float l : lefts)
        for (float r : rights) {
            if (r <= l) continue;
            for (float b : bottoms)
                for (float t : tops) {
                    if (t <= b || (r - l) * (t - b) <= bestArea) continue;
                    const Rect candidate{l, b, r - l, t - b};
                    if (std::none_of(inside.begin(), inside.end(),
                                     [&](const Rect& c) { return Overlaps(c, candidate); })) {
                        best = candidate;
                        bestArea = candidate.w * candidate.h;
                    }
                }
        }
    return best;
}

Rect MeasurePictureArea(Node& panel, const Camera& camera) {
    auto* panelRect = panel.GetComponent<LayoutRect>();
    if (panelRect) panelRect->Apply();
    const Rect screen = panelRect ? panelRect->ScreenRect() : Rect{};
    std::vector<Rect> covers;
    for (size_t i = 0; i < panel.ChildCount(); ++i) {
        Node* child = panel.Child(i);
        // Controls that show only now and then (the completion marks) count too, so the area
        // does not change under a sticker while it is played with.
        auto* rect = child ? child->GetComponent<LayoutRect>() : nullptr;
        if (!rect) continue;
        rect->Apply();
        const Rect r = rect->ScreenRect();
        if (r.w >= screen.w * 0.9f && r.h >= screen.h * 0.9f) continue;
        covers.push_back(r);
    }
    const Rect clear = LargestClearRect(screen, covers);
    const Vec3 a = camera.ScreenToWorldPoint(Vec3(clear.x, clear.y, 0));
    const Vec3 b = camera.ScreenToWorldPoint(Vec3(clear.x + clear.w, clear.y + clear.h, 0));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect Inset(Rect area, float by) {
    const float dx = std::min(by, area.w / 2), dy = std::min(by, area.h / 2);
    return {area.x + dx, area.y + dy, area.w - 2 * dx, area.h - 2 * dy};
}

Vec3 KeepInside(Rect area, Vec3 p) {
    return {std::clamp(p.x, area.x, area.x + area.w), std::clamp(p.y, area.y, area.y + area.h),
            p.z};
}

}  // namespace app
