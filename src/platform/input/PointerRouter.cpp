#include "platform/input/PointerRouter.h"

#include "platform/data/ComponentLookup.h"
#include "platform/input/HitShape.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

Handle<Node> pressed;

class WorldPointerSystem : public RuntimeSystem {
  public:
    // After the interface's routing.
    int Order() const override { return -500; }

    void OnRoute() override {
        bool begunNow = false;
        for (const PointerTransition& t : Input::FrameTransitions()) {
            const PointerEvent e =
                PointerRouter::MakeEvent(t.screen, t.screen - last_, t.pointerId);
            last_ = t.screen;
            if (t.kind == PointerTransition::Down) {
                // A release that never arrived (focus lost): end that press first, unclicked.
                if (Node* stale = pressed.Get()) {
                    pressed.Reset();
                    PointerRouter::Deliver(stale, PointerRouter::Hook::End, e);
                }
                HitShape* hit = PointerRouter::PickWorld(e.worldPosition);
                if (!hit) continue;
                pressed = Handle<Node>(hit->GetNode());
                begunNow = true;
                PointerRouter::Deliver(pressed.Get(), PointerRouter::Hook::Begin, e);
            } else if (t.kind == PointerTransition::Up && pressed) {
                Node* node = pressed.Get();
                pressed.Reset();
                PointerRouter::Deliver(node, PointerRouter::Hook::End, e);
                HitShape* hit = PointerRouter::PickWorld(e.worldPosition);
                if (hit && hit->GetNode() == node)
                    PointerRouter::Deliver(node, PointerRouter::Hook::Click, e);
            } else if (t.kind == PointerTransition::Cancel && pressed) {
                Node* node = pressed.Get();
                pressed.Reset();
                PointerRouter::Deliver(node, PointerRouter::Hook::End, e);
            }
        }
        if (begunNow) heldFrom_ = last_;
        if (pressed && !begunNow && Input::PointerHeld()) {
            const Vec2 now = Input::PointerPosition();
            PointerRouter::Deliver(
                pressed.Get(), PointerRouter::Hook::Held,
                PointerRouter::MakeEvent(now, now - heldFrom_, Input::PointerId()));
            heldFrom_ = now;
        }
    }

    void OnShutdown() override { pressed.Reset(); }

  private:
    Vec2 last_, heldFrom_;
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<WorldPointerSystem>();

}  // namespace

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
            if (d > 0) continue;
        }
        if (topmost && HitShape::Below(s, topmost)) continue;
        if (s->Contains(world)) topmost = s;
    }
    if (!nearest) return topmost;
    return topmost && HitShape::Below(nearest, topmost) ? topmost : nearest;
}

Node* PointerRouter::PressedNode() {
    return pressed.Get();
}

void PointerRouter::BeginPress(Node* node, const PointerEvent& e) {
    if (Node* stale = pressed.Get(); stale && stale != node) {
        pressed.Reset();
        Deliver(stale, Hook::End, e);
    }
    pressed = Handle<Node>(node);
    Deliver(node, Hook::Begin, e);
}

PointerEvent PointerRouter::MakeEvent(Vec2 screen, Vec2 delta, int pointerId) {
    PointerEvent e;
    e.screenPosition = screen;
    e.screenDelta = delta;
    e.pointerId = pointerId;
    const Camera* cam = Camera::Main();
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

bool IsInterfaceNode(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (GetComponentByType(*n, "Canvas")) return true;
    return false;
}

}  // namespace app
