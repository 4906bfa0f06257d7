/*
 * Turns a frame's pointer transitions into hook calls on the components of world nodes. OnRoute
 * replays the transitions in order, so a press can begin, end and click within one frame, then
 * sends Held to the older presses still down and finally drops presses whose node is gone. The map
 * `presses` is the shared state: BeginPress and PressedNode work on it too, so a press handed to
 * another node gets its later Held and End calls through the same loop.
 */
#include "platform/input/PointerRouter.h"

#include <algorithm>
#include <map>

#include "platform/data/ComponentLookup.h"
#include "platform/input/HitShape.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

// One press per pointer: each finger holds its own node.
struct Press {
    Handle<Node> node;
    // The next Held event's delta is measured from `heldFrom`, in screen pixels.
    Vec2 last, heldFrom;
};
// Keyed by pointer number, -1 for the mouse. An entry can outlive its node until the sweep at the
// end of OnRoute, so readers must check the handle.
std::map<int, Press> presses;

Node* PressedBy(int pointerId) {
    auto it = presses.find(pointerId);
    return it == presses.end() ? nullptr : it->second.node.Get();
}

// Ends the press of `pointerId` for its node, unclicked; returns the node.
Node* EndPress(int pointerId, const PointerEvent& e) {
    auto it = presses.find(pointerId);
    if (it == presses.end()) return nullptr;
    Node* node = it->second.node.Get();
    // Erased before the hook runs: OnPressEnd already finds the pointer free, and a press it
    // begins is not wiped afterwards.
    presses.erase(it);
    PointerRouter::Deliver(node, PointerRouter::Hook::End, e);
    return node;
}

class WorldPointerSystem : public RuntimeSystem {
  public:
    // After the interface's routing.
    int Order() const override { return -500; }

    void OnRoute() override {
        std::vector<int> begunNow;
        for (const PointerTransition& t : Input::FrameTransitions()) {
            // A pointer without a stored point gets a zero delta. One last seen at (100, 50) and
            // now at (104, 50) gets (4, 0).
            const Vec2 last = last_.count(t.pointerId) ? last_[t.pointerId] : t.screen;
            const PointerEvent e = PointerRouter::MakeEvent(t.screen, t.screen - last, t.pointerId);
            // A Move does nothing beyond this line; components learn of movement through Held.
            last_[t.pointerId] = t.screen;
            if (t.kind == PointerTransition::Down) {
                // A release that never arrived (focus lost): end that press first, unclicked.
                EndPress(t.pointerId, e);
                HitShape* hit = PointerRouter::PickWorld(e.worldPosition);
                if (!hit) continue;
                // Stored before Begin is delivered, so the hook can find its node through
                // PressedNode or pass the press on with BeginPress.
                presses[t.pointerId] = {Handle<Node>(hit->GetNode()), t.screen, t.screen};
                begunNow.push_back(t.pointerId);
                PointerRouter::Deliver(hit->GetNode(), PointerRouter::Hook::Begin, e);
            } else if (t.kind == PointerTransition::Up) {
                Node* node = EndPress(t.pointerId, e);
                // Picked after OnPressEnd has run, so the hit shapes are tested as those hooks
                // left them. Pressing node A and releasing over node B ends A and clicks neither.
                HitShape* hit = node ? PointerRouter::PickWorld(e.worldPosition) : nullptr;
                if (hit && hit->GetNode() == node)
                    PointerRouter::Deliver(node, PointerRouter::Hook::Click, e);
            } else if (t.kind == PointerTransition::Cancel) {
                EndPress(t.pointerId, e);
            }
            // Finger numbers are reused: without this the next finger with the same number would
            // start with a delta from the old place. The mouse keeps its point between presses.
            if (t.kind != PointerTransition::Move && t.pointerId != -1) last_.erase(t.pointerId);
        }
        // A new press gets its first Held next frame, measured from where this frame ended. Down
        // at x = 10, moved to 16 in the same frame, then to 20: the first Held delta is 4, not 10.
        for (int id : begunNow)
            if (auto it = presses.find(id); it != presses.end())
                it->second.heldFrom = Input::PointerPosition(id);
        // Hooks may begin or end presses: walk a snapshot of the pointers.
        std::vector<int> held;
        for (const auto& [id, press] : presses)
            if (std::find(begunNow.begin(), begunNow.end(), id) == begunNow.end() &&
                Input::PointerHeld(id))
                held.push_back(id);
        for (int id : held) {
            auto it = presses.find(id);
            // A Held hook of an earlier pointer may have ended this press or destroyed its node.
            if (it == presses.end() || !it->second.node) continue;
            const Vec2 now = Input::PointerPosition(id);
            const PointerEvent e = PointerRouter::MakeEvent(now, now - it->second.heldFrom, id);
            // Must precede the delivery: the hook may call BeginPress for this pointer, which can
            // erase the entry `it` points to.
            it->second.heldFrom = now;
            PointerRouter::Deliver(it->second.node.Get(), PointerRouter::Hook::Held, e);
        }
        std::erase_if(presses, [](const auto& entry) { return !entry.second.node; });
    }

    void OnShutdown() override {
        presses.clear();
        last_.clear();
    }

  private:
    std::map<int, Vec2> last_;
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<WorldPointerSystem>();

}  // namespace

// One pass keeps two candidates: the topmost shape containing the point and the nearest shape that
// picks beside. With pickMargin 0.05 and an orthographic size of 5 the margin is 0.05 * 2 * 5 =
// 0.5 world units. Without a camera it is 0, and shapes that pick beside are tested like the
// others.
HitShape* PointerRouter::PickWorld(Vec2 world) {
    const Camera* cam = Camera::Main();
    const float margin = cam ? pickMargin * 2 * cam->OrthographicSize() : 0.0f;
    HitShape *topmost = nullptr, *nearest = nullptr;
    float nearestDistance = 0;
    for (HitShape* s : HitShape::All()) {
        if (IsInterfaceNode(s->GetNode())) continue;
        if (s->picksBeside && margin > 0) {
            const float d = s->DistanceTo(world);
            if (d > margin) continue;
            if (!nearest || d < nearestDistance ||
                (d == nearestDistance && HitShape::Below(nearest, s))) {
                nearest = s;
                nearestDistance = d;
            }
            // Outside the shape, so it cannot be topmost as well; at distance 0 it competes for
            // both places.
            if (d > 0) continue;
        }
        // A shape below the current topmost cannot win, which spares its Contains test.
        if (topmost && HitShape::Below(s, topmost)) continue;
        if (s->Contains(world)) topmost = s;
    }
    if (!nearest) return topmost;
    return topmost && HitShape::Below(nearest, topmost) ? topmost : nearest;
}

Node* PointerRouter::PressedNode() {
    // Failing the primary, the map's order decides: the lowest pointer number with a living node,
    // the mouse first.
    if (Node* primary = PressedBy(Input::PointerId())) return primary;
    for (const auto& [id, press] : presses)
        if (press.node) return press.node.Get();
    return nullptr;
}

Node* PointerRouter::PressedNode(int pointerId) {
    return PressedBy(pointerId);
}

void PointerRouter::BeginPress(Node* node, const PointerEvent& e) {
    // Passing the node that already holds the press sends it no End, only another Begin.
    if (Node* stale = PressedBy(e.pointerId); stale && stale != node) EndPress(e.pointerId, e);
    presses[e.pointerId] = {Handle<Node>(node), e.screenPosition, e.screenPosition};
    Deliver(node, Hook::Begin, e);
}

PointerEvent PointerRouter::MakeEvent(Vec2 screen, Vec2 delta, int pointerId) {
    PointerEvent e;
    e.screenPosition = screen;
    e.screenDelta = delta;
    e.pointerId = pointerId;
    const Camera* cam = Camera::Main();
    // Without a main camera the world point is simply the pixel position.
    e.worldPosition = cam ? cam->ScreenToWorldPoint(Vec3(screen)).xy() : screen;
    return e;
}

void PointerRouter::Deliver(Node* node, Hook hook, const PointerEvent& e) {
    if (!node) return;
    // Hooks may add or destroy components; walk a snapshot of handles.
    std::vector<Handle<Component>> targets;
    for (const auto& c : node->Components()) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        // Checked just before each call, since an earlier hook may have destroyed or disabled this
        // component. Components added meanwhile are not in the snapshot and miss this event.
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Begin:
                c->OnPressBegin(e);
                break;
            case Hook::Held:
                c->OnPressHeld(e);
                break;
            case Hook::End:
                c->OnPressEnd(e);
                break;
            case Hook::Click:
                c->OnClick(e);
                break;
        }
    }
}

// Looks at the node itself and then each ancestor; a null node gives false.
bool IsInterfaceNode(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (GetComponentByType(*n, "Canvas")) return true;
    return false;
}

}  // namespace app
