/*
 * Runs two independent tasks from Play: one creates the confetti as child nodes, moves them each
 * frame and destroys them at the end, the other grows the star in the middle and flies it back to
 * its resting place. Both advance by the clock's real frame time and check their handles after
 * each wait, since a node may be gone by then. Only the confetti task clears `playing_`, so
 * IsPlaying says nothing of the star.
 */
#include "session/goals/Celebration.h"

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"

namespace app {

RUNTIME_COMPONENT(Celebration) {
    t.Field("star", &Celebration::star);
    t.Field("pieces", &Celebration::pieces);
    t.Field("seconds", &Celebration::seconds);
    t.Field("starGrow", &Celebration::starGrow);
    t.Field("starFly", &Celebration::starFly);
}

namespace {

constexpr Color kColours[] = {{0.96f, 0.33f, 0.36f, 1}, {1.0f, 0.78f, 0.2f, 1},
                              {0.35f, 0.78f, 0.42f, 1}, {0.3f, 0.62f, 0.96f, 1},
                              {0.75f, 0.45f, 0.9f, 1},  {1.0f, 0.55f, 0.75f, 1}};

struct Piece {
    Handle<Node> node;
    Vec2 at, velocity;
    float spin, phase;
};

}  // namespace

void Celebration::Play() {
    playing_ = true;
    StartTask("Confetti", Confetti());
    if (star) StartTask("StarFlight", StarFlight());
}

size_t Celebration::PiecesAlive() const {
    return GetNode()->ChildCount();
}

Task Celebration::Confetti() {
    auto* area = GetNode()->GetComponent<LayoutRect>();
    const Vec2 size = area ? area->Size() : Vec2(1920, 1080);
    std::vector<Piece> pieces;
    for (int i = 0; i < this->pieces; ++i) {
        Node* n = GetNode()->CreateChild("Confetti");
        n->SetLayer(GetNode()->Layer());
        auto* r = n->AddComponent<LayoutRect>();
        // Anchored at the top left corner with y upwards, so a positive y is above the screen and
        // falling makes it smaller.
        r->SetAnchors({0, 1}, {0, 1});
        const bool wide = i % 2 == 0;
        r->SetSizeDelta(wide ? Vec2(34, 18) : Vec2(18, 30));
        auto* image = n->AddComponent<ImageWidget>();
        // Six colours over two alternating shapes means each colour keeps to one shape: pieces 0
        // and 6 are both wide and red.
        image->color = kColours[static_cast<size_t>(i) % std::size(kColours)];
        image->raycastTarget = false;
        // From a band above the top edge, falling at different speeds and drifting sideways.
        const Vec2 at(Random::Range(0.0f, size.x), Random::Range(0.0f, size.y * 0.5f));
        r->SetAnchoredPosition(at);
        pieces.push_back({n, at,
                          Vec2(Random::Range(-90.0f, 90.0f), Random::Range(-260.0f, -120.0f)),
                          Random::Range(3.0f, 9.0f), Random::Range(0.0f, 6.28f)});
    }
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame();
        const float dt = Clock::Main().RealDeltaTime();
        elapsed += dt;
        // Opaque until 0.6 seconds remain, then fading: with 3.2 seconds in all, an elapsed time
        // of 2.9 gives 0.5.
        const float fade = std::fmin(1.0f, (seconds - elapsed) / 0.6f);
        for (Piece& p : pieces) {
            Node* n = p.node.Get();
            if (!n) continue;
            p.velocity.y -= 320 * dt;
            p.at = p.at + Vec2(p.velocity.x * dt, p.velocity.y * dt);
            // A flutter: the piece narrows and widens as if it turned in the air.
            const float turn = std::fabs(std::sin(p.phase + elapsed * p.spin));
            n->SetLocalScale({0.3f + 0.7f * turn, 1, 1});
            if (auto* r = n->GetComponent<LayoutRect>()) r->SetAnchoredPosition(p.at);
            if (auto* image = n->GetComponent<ImageWidget>()) image->color.a = fade;
        }
    }
    for (Piece& p : pieces)
        if (Node* n = p.node.Get()) Destroy(n);
    playing_ = false;
}

Task Celebration::StarFlight() {
    Node* s = star.Get();
    auto* rect = s ? s->GetComponent<LayoutRect>() : nullptr;
    auto* area = GetNode()->GetComponent<LayoutRect>();
    if (!rect || !area) co_return;
    if (!flying_) {
        restAt_ = rect->anchoredPosition;
        restSize_ = rect->sizeDelta;
        flying_ = true;
    }
    const Vec2 restAt = restAt_, restSize = restSize_;
    // The middle of the screen, in the star's own anchoring.
    const Vec2 screen = area->Size();
    // Positions count from the anchor: on 1920 x 1080 with the anchor at (1, 1), the middle is
    // (-960, -540). The star's two anchors must coincide for this to hold.
    const Vec2 anchor(rect->anchorMin.x * screen.x, rect->anchorMin.y * screen.y);
    const Vec2 middle(screen.x / 2 - anchor.x, screen.y / 2 - anchor.y);
    const Vec2 big(restSize.x * 3, restSize.y * 3);
    float t = 0;
    while (t < starGrow + starFly) {
        // `rect` is a plain pointer to a component of the star, so the star must be checked after
        // each wait before it is used.
        if (!star) co_return;
        const float k = t < starGrow ? Evaluate(Ease::OutBack, t / starGrow) : 1;
        const float f = t < starGrow ? 0 : Evaluate(Ease::InOutCubic, (t - starGrow) / starFly);
        rect->SetAnchoredPosition(middle + (restAt - middle) * f);
        // At f = 0 this is the big size and at f = 1 the resting one: a resting width of 80 starts
        // at 240 and is 160 at f = 0.5.
        rect->SetSizeDelta(Vec2(big.x * k, big.y * k) + (restSize - big) * f);
        co_await NextFrame();
        t += Clock::Main().RealDeltaTime();
    }
    flying_ = false;
    if (!star) co_return;
    // The loop ends before f reaches 1, so the exact resting values are set here.
    rect->SetAnchoredPosition(restAt);
    rect->SetSizeDelta(restSize);
}

}  // namespace app
