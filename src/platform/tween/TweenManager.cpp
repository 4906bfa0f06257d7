/*
 * Owns the tweens, steps them once per call and builds the usual kinds on top of Tween. Two
 * structures must agree: the list holds the owning references, the owner index raw pointers into
 * the same tweens. Killing only marks a tween; the sweep at the end of Step drops it from both.
 * The factory functions wrap a setter in a progress callback and register the result with the Main
 * instance.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/time/Clock.h"

namespace app {

TweenManager& TweenManager::Main() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager()
    : ownerEnded_(OwnerEnded::Subscribe([this](const Object* owner) { KillOwner(owner); })) {}

// The tween must not be null. One without an owner stays out of the index, so only its own end, a
// Kill or Clear stops it.
TweenRef TweenManager::Add(TweenRef tween) {
    tweens_.push_back(tween);
    if (tween->Owner()) byOwner_[tween->Owner()].push_back(tween.get());
    return tween;
}

// The owner pointer serves only as a map key here and is not dereferenced, because the owner may
// already be destroyed. Empty lists are erased so that ended owners leave no entries behind.
void TweenManager::Unindex(const Tween* tween) {
    auto it = byOwner_.find(tween->Owner());
    if (it == byOwner_.end()) return;
    std::erase(it->second, tween);
    if (it->second.empty()) byOwner_.erase(it);
}

void TweenManager::Step(float gameDelta, float realDelta) {
    // The count is taken once, so tweens added by a callback first move on the next Step.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRef t = tweens_[i];  // a callback may add tweens and move the vector
        if (!t->OwnerAlive()) {
            t->Kill();
            continue;
        }
        // Setters that change what is seen mark it themselves; a value tween's callback may
        // feed a look that does not, so each applied step counts as a change.
        if (t->Step(gameDelta, realDelta)) Node::MarkVisualChange();
    }
    // Removal waits until the loop is over, so indices stay valid during it. Unindex must run
    // before the reference goes, since the index holds a raw pointer that would otherwise dangle.
    std::erase_if(tweens_, [this](const TweenRef& t) {
        if (t->IsActive()) return false;
        if (t->Owner()) Unindex(t.get());
        return true;
    });
}

void TweenManager::AddWaits(Deadlines& deadlines, const Clock& clock) const {
    for (const TweenRef& t : tweens_) {
        if (!t->IsPlaying()) continue;
        // Lowering the delay after it has run makes DelayLeft negative; the clamp turns that into
        // "due now". With 0.4 s left at clock time 10 the deadline is 10.4.
        const double left = std::max(0.0f, t->DelayLeft());
        if (t->UsesRealTime())
            deadlines.Add({WaitDue::On::RealTime, clock.RealTime() + left});
        else
            deadlines.Add({WaitDue::On::GameTime, clock.Time() + left});
    }
}

// The killed tweens stay in both structures until the next Step sweeps them out.
void TweenManager::KillOwner(const Object* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // Killing runs no callback (no completion), so the list stays as it is while walked.
    for (Tween* t : it->second) t->Kill();
}

void TweenManager::Clear() {
    // Callers may still hold references, so each tween is marked killed and cannot be restarted
    // after leaving the list.
    for (auto& t : tweens_) t->Kill();
    tweens_.clear();
    byOwner_.clear();
}

TweenRef TweenFloat(const Object* owner, float from, float to, float duration,
                    std::function<void(float)> set) {
    return TweenManager::Main().Add(std::make_shared<Tween>(
        owner, duration, [=, set = std::move(set)](float t) { set(Lerp(from, to, t)); }));
}

TweenRef TweenFloatTo(const Object* owner, std::function<float()> get, float to, float duration,
                      std::function<void(float)> set) {
    // Both callbacks share this value. The reading taken now serves a Restart before the first
    // step; OnStart replaces it once the delay is over. Setting another OnStart on the returned
    // tween drops that second reading.
    auto from = std::make_shared<float>(get());
    auto tween = std::make_shared<Tween>(
        owner, duration, [=, set = std::move(set)](float t) { set(Lerp(*from, to, t)); });
    tween->OnStart([from, get = std::move(get)] { *from = get(); });
    return TweenManager::Main().Add(tween);
}

TweenRef TweenVec3(const Object* owner, Vec3 from, Vec3 to, float duration,
                   std::function<void(Vec3)> set) {
    return TweenManager::Main().Add(std::make_shared<Tween>(
        owner, duration, [=, set = std::move(set)](float t) { set(from + (to - from) * t); }));
}

// Only shortens: a vector already within the length comes back unchanged.
static Vec3 ClampMagnitude(Vec3 v, float length) {
    const float l = v.Length();
    return l > length && l > 0 ? v * (length / l) : v;
}

// For duration 0.5 and vibrato 10 there are 5 legs with weights 1 to 5 (sum 15), lasting from
// 0.033 s to 0.167 s. With a punch of length 1 and elasticity 1, strength falls by 0.2 per leg,
// giving offsets 1, -0.8, 0.6, -0.4 and 0 along the punch. Elasticity 0 turns the back-swings into
// returns to rest.
PunchLegs MakePunchLegs(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int n = std::max(2, static_cast<int>(std::floor(static_cast<float>(vibrato) * duration)));
    elasticity = Clamp01(elasticity);
    PunchLegs legs;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        legs.durations.push_back(static_cast<float>(i + 1));
        sum += static_cast<float>(i + 1);
    }
    for (float& d : legs.durations) d *= duration / sum;
    float strength = punch.Length();
    const float decay = strength / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1)
            legs.targets.push_back({});
        else if (i == 0)
            legs.targets.push_back(punch);
        else if (i % 2 == 1)
            legs.targets.push_back(-ClampMagnitude(punch, strength * elasticity));
        else
            legs.targets.push_back(ClampMagnitude(punch, strength));
        if (i < n - 1) strength -= decay;
    }
    return legs;
}

TweenRef TweenPunch(const Object* owner, Vec3 rest, Vec3 punch, float duration, int vibrato,
                    float elasticity, std::function<void(Vec3)> set) {
    PunchLegs legs = MakePunchLegs(punch, duration, vibrato, elasticity);
    auto tween = std::make_shared<Tween>(owner, duration, [=, set = std::move(set)](float t) {
        float at = t * duration, start = 0;
        Vec3 from{};
        for (size_t i = 0; i < legs.targets.size(); ++i) {
            const float d = legs.durations[i];
            // The last leg takes whatever remains, so rounding in the summed durations cannot
            // leave a step without a set call.
            if (at <= start + d || i + 1 == legs.targets.size()) {
                const float local = d > 0 ? Clamp01((at - start) / d) : 1;
                const float e = Evaluate(Ease::OutQuad, local);
                set(rest + from + (legs.targets[i] - from) * e);
                return;
            }
            start += d;
            from = legs.targets[i];
        }
    });
    // Each leg is eased on its own; the default out-quad would also warp the timeline across the
    // legs.
    tween->SetEase(Ease::Linear);
    return TweenManager::Main().Add(tween);
}

// The node must not be null. Its scale is read at this call, not when a later delay ends.
TweenRef PunchScale(Node* node, Vec3 punch, float duration, int vibrato, float elasticity) {
    Handle<Node> h(node);
    return TweenPunch(node, node->LocalScale(), punch, duration, vibrato, elasticity, [h](Vec3 s) {
        if (Node* n = h.Get()) n->SetLocalScale(s);
    });
}

// The start scale is fixed at this call, unlike TweenFloatTo, which reads its start again when the
// tween begins.
TweenRef ScaleTo(Node* node, Vec3 to, float duration) {
    Handle<Node> h(node);
    return TweenVec3(node, node->LocalScale(), to, duration, [h](Vec3 s) {
        if (Node* n = h.Get()) n->SetLocalScale(s);
    });
}

TweenRef MoveTo(Node* node, Vec3 to, float duration) {
    Handle<Node> h(node);
    return TweenVec3(node, node->LocalPosition(), to, duration, [h](Vec3 p) {
        if (Node* n = h.Get()) n->SetLocalPosition(p);
    });
}

}  // namespace app
