/*
 * Turns the frame's pointer transitions into begin, held, end and click calls on interface nodes,
 * or into drags of a scroll view. The map of presses, keyed by pointer id, is the shared state: a
 * press enters it on going down and leaves it on release or cancel. Each frame handles transitions
 * first, then the wheel, then the pointers still held. Once a press turns into a scroll drag, its
 * target has had its end call and hears no more of it.
 */
#include "platform/ui/InterfaceRouter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/data/ComponentLookup.h"
#include "platform/input/HitShape.h"
#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/DragThreshold.h"
#include "platform/ui/InterfaceRaycast.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/ScrollView.h"

namespace app {
namespace {

using Hook = PointerRouter::Hook;

// Handles are kept rather than pointers because a press lasts over many frames, in which its node
// or view may go away. `start` stays at the press point for the drag threshold; `prev` follows the
// pointer to give each event its movement.
struct Press {
    Handle<Node> target;
    Handle<ScrollView> scroll;
    bool active = false, dragging = false;
    Vec2 start, prev;
};
// One press per pointer; a target pressed by one finger takes no second finger.
std::map<int, Press> presses;

bool TargetPressed(const Node* target) {
    for (const auto& [id, p] : presses)
        if (p.active && p.target.Get() == target) return true;
    return false;
}

Node* TopTarget(Vec2 screen) {
    const auto hits = InterfaceRaycast::All(screen);
    return hits.empty() ? nullptr : InterfaceRouter::TargetOf(hits.front().node);
}

// A move from `start` to `now` far enough to drag the view, mostly along a way it scrolls.
bool Scrolls(const ScrollView* s, Vec2 start, Vec2 now) {
    // Past the threshold, a move of 30 across and 10 up scrolls a horizontal view but not one that
    // is only vertical. An exact diagonal counts for either way.
    if (!s || Vec2::Distance(now, start) < DragThreshold()) return false;
    const float dx = std::fabs(now.x - start.x), dy = std::fabs(now.y - start.y);
    return (s->horizontal && dx >= dy) || (s->vertical && dy >= dx);
}

// The search begins at the node itself and takes the nearest enabled view, whichever way that view
// scrolls.
ScrollView* ScrollAbove(Node* n) {
    for (; n; n = n->Parent())
        if (ScrollView* s = n->GetComponent<ScrollView>(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

class InterfacePointerSystem : public RuntimeSystem {
  public:
    int Order() const override { return -600; }

    void OnRoute() override {
        // A press begun in this frame gets its first held call in the next one.
        std::vector<int> begunNow;
        for (const PointerTransition& t : Input::FrameTransitions()) {
            // The count comes first because indexing the map would create an entry for an unknown
            // pointer. A new pointer starts with no movement.
            const Vec2 prev = presses.count(t.pointerId) ? presses[t.pointerId].prev : t.screen;
            const PointerEvent e = PointerRouter::MakeEvent(t.screen, t.screen - prev, t.pointerId);
            if (t.kind == PointerTransition::Down) {
                // A release that never arrived (focus lost): end that press first, unclicked.
                if (presses.count(t.pointerId)) Cancel(t.pointerId, e);
                const auto hits = InterfaceRaycast::All(t.screen);
                // With no entry stored, the later release of this pointer is ignored here too.
                if (hits.empty()) continue;
                Node* target = InterfaceRouter::TargetOf(hits.front().node);
                if (TargetPressed(target)) continue;
                // Stored before the begin call, so code run by that call already finds the node
                // through PressedNode.
                presses[t.pointerId] = {Handle<Node>(target),
                                        Handle<ScrollView>(ScrollAbove(hits.front().node)),
                                        true,
                                        false,
                                        t.screen,
                                        t.screen};
                begunNow.push_back(t.pointerId);
                PointerRouter::Deliver(target, Hook::Begin, e);
            } else if (t.kind == PointerTransition::Up && presses.count(t.pointerId)) {
                Release(t.pointerId, e);
            } else if (t.kind == PointerTransition::Cancel && presses.count(t.pointerId)) {
                Cancel(t.pointerId, e);
            }
        }
        Wheel();
        // The ids are copied and looked up again below, because a delivered call may run code that
        // changes the map while it would be iterated.
        std::vector<int> held;
        for (const auto& [id, p] : presses)
            if (std::find(begunNow.begin(), begunNow.end(), id) == begunNow.end() &&
                Input::PointerHeld(id))
                held.push_back(id);
        for (int id : held) {
            auto it = presses.find(id);
            if (it == presses.end()) continue;
            Press& press = it->second;
            const Vec2 now = Input::PointerPosition(id);
            const PointerEvent e = PointerRouter::MakeEvent(now, now - press.prev, id);
            // The event already carries the movement since the old point, so the point can advance
            // before anything is delivered.
            press.prev = now;
            if (press.dragging) {
                if (press.scroll) press.scroll->Drag(now);
            } else if (Scrolls(press.scroll.Get(), press.start, now)) {
                StartScroll(press, e);
            } else {
                PointerRouter::Deliver(press.target.Get(), Hook::Held, e);
            }
        }
    }

    void OnShutdown() override { presses.clear(); }

  private:
    // The wheel scrolls the view under the mouse: down the list for a step towards the user,
    // as on every desktop.
    static void Wheel() {
        const Vec2 w = Input::WheelThisFrame();
        if (w.x == 0 && w.y == 0) return;
        const auto hits = InterfaceRaycast::All(Input::PointerPosition());
        if (hits.empty()) return;
        ScrollView* s = ScrollAbove(hits.front().node);
        if (!s) return;
        // A view that scrolls only sideways takes the vertical wheel as well: a wheel of (0, -1)
        // gives a step of (-1, 0) there and (0, 1) in a vertical view.
        const Vec2 step = s->vertical || !s->horizontal ? Vec2(-w.x, -w.y) : Vec2(w.y - w.x, 0);
        s->StopMovement();
        s->ScrollBy(step * s->wheelStep);
    }

    void Cancel(int pointerId, const PointerEvent& e) {
        // Copied and erased before any call goes out, so handlers see the pointer as no longer
        // pressing.
        Press was = presses[pointerId];
        presses.erase(pointerId);
        if (was.dragging && was.scroll) was.scroll->EndDrag(e.screenPosition);
        // A dragging press had its end call in StartScroll; a second one would break the pairing
        // with begin.
        if (!was.dragging) PointerRouter::Deliver(was.target.Get(), Hook::End, e);
    }

    void StartScroll(Press& press, const PointerEvent& e) {
        press.dragging = true;
        PointerRouter::Deliver(press.target.Get(), Hook::End, e);
        // The drag begins at the original press point, so the distance used up by the threshold is
        // still reported to the view.
        press.scroll->BeginDrag(press.start);
        press.scroll->Drag(e.screenPosition);
    }

    void Release(int pointerId, const PointerEvent& e) {
        Press was = presses[pointerId];
        presses.erase(pointerId);
        if (was.dragging) {
            if (was.scroll) was.scroll->EndDrag(e.screenPosition);
            return;
        }
        // A swipe that began and ended between two frames still scrolls rather than clicks.
        if (Scrolls(was.scroll.Get(), was.start, e.screenPosition)) {
            PointerRouter::Deliver(was.target.Get(), Hook::End, e);
            was.scroll->BeginDrag(was.start);
            was.scroll->EndDrag(e.screenPosition);
            return;
        }
        Node* target = was.target.Get();
        PointerRouter::Deliver(target, Hook::End, e);
        // The node on top at the release must resolve to the same target. Sliding from one child
        // of a button to another still clicks; releasing over a different target, or over
        // something covering this one, gives the end call alone.
        if (target && TopTarget(e.screenPosition) == target)
            PointerRouter::Deliver(target, Hook::Click, e);
    }
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InterfacePointerSystem>();

}  // namespace

Node* InterfaceRouter::PressedNode() {
    if (auto it = presses.find(Input::PointerId()); it != presses.end())
        return it->second.target.Get();
    // Falls back to the lowest pointer id whose target still exists.
    for (const auto& [id, p] : presses)
        if (p.target) return p.target.Get();
    return nullptr;
}

Node* InterfaceRouter::PressedNode(int pointerId) {
    auto it = presses.find(pointerId);
    return it == presses.end() ? nullptr : it->second.target.Get();
}

// Climbs from the element to the first node with a pointer target or hit shape, checking the
// canvas's node last and going no higher. If none is found the element itself is returned, so a
// plain image still takes the press.
Node* InterfaceRouter::TargetOf(Node* element) {
    for (Node* n = element; n; n = n->Parent()) {
        for (const auto& c : n->Components())
            if (dynamic_cast<PointerTarget*>(c.get()) || dynamic_cast<HitShape*>(c.get())) return n;
        if (GetComponentByType(*n, "Canvas")) break;
    }
    return element;
}

}  // namespace app
