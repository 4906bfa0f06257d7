/*
 * Answers which interface elements lie under a screen point by walking the canvases in drawing
 * order and testing each enabled widget and hit shape. The list is gathered afresh on every call,
 * with no state kept between calls, so a result reflects the rectangles as they are at that
 * moment. The two yes-or-no queries filter that same list by layer.
 */
#include "platform/ui/InterfaceRaycast.h"

#include <algorithm>

#include "platform/input/HitShape.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

namespace app {

std::vector<InterfaceHit> InterfaceRaycast::All(Vec2 screen) {
    std::vector<InterfaceHit> hits;  // bottom first while collecting
    for (Canvas* canvas : Canvas::Sorted()) {
        const Vec2 p = canvas->FromScreen(screen);
        WalkInterface(canvas, [&](const InterfaceVisit& v) {
            // A blocked flag stays blocked further down the walk, so the whole subtree can be
            // skipped.
            if (!v.raycastable) return false;
            for (const auto& c : v.node->Components()) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* w = ComponentCast<Widget>(c.get())) {
                    if (w->raycastTarget && w->Hit(p)) hits.push_back({v.node, w, v.node->Layer()});
                } else if (auto* s = ComponentCast<HitShape>(c.get())) {
                    if (s->Contains(p)) hits.push_back({v.node, s, v.node->Layer()});
                }
            }
            // What a scroll view hides outside its rectangle cannot be hit there either.
            if (const ScrollView* sv = v.node->GetComponent<ScrollView>();
                sv && sv->clip && sv->IsActiveAndEnabled())
                if (const LayoutRect* r = v.node->GetComponent<LayoutRect>())
                    return r->LocalRect().Contains(v.node->InverseTransformPoint(Vec3(p)).xy());
            return true;
        });
    }
    // The walk meets parents before children and elder siblings first, so what is drawn last is
    // found last; callers take the front as topmost.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool InterfaceRaycast::AnyAt(Vec2 screen, int ignoreLayer) {
    for (const InterfaceHit& h : All(screen))
        if (ignoreLayer == -1 || h.layer != ignoreLayer) return true;
    return false;
}

bool InterfaceRaycast::PressBeganOverInterface(int ignoreLayer) {
    // Without this test the fallback below would also answer true for a pointer merely hovering.
    if (!Input::PointerDownThisFrame()) return false;
    // The point where it went down, even if it moved on within the same frame.
    for (const PointerTransition& t : Input::FrameTransitions())
        if (t.kind == PointerTransition::Down) return AnyAt(t.screen, ignoreLayer);
    return AnyAt(Input::PointerPosition(), ignoreLayer);
}

}  // namespace app
