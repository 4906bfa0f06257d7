#pragma once
// Keeps and steps every running tween (frame step 5), and makes the common kinds.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/OwnerEnded.h"
#include "platform/time/Deadlines.h"
#include "platform/tween/Tween.h"

namespace app {

class Clock;
class Node;

class TweenManager {
  public:
    static TweenManager& Main();
    TweenManager();

    TweenRef Add(TweenRef tween);
    void Step(float gameDelta, float realDelta);
    /// Kills every tween bound to `owner`; costs the owner's tweens, not all of them.
    void KillOwner(const Object* owner);
    void Clear();
    size_t Count() const { return tweens_.size(); }
    /// Adds when the tweens next move, on `clock`: a playing one at once, one in its delay when
    /// the delay ends; a paused or finished one not at all.
    void AddWaits(Deadlines& deadlines, const Clock& clock) const;

  private:
    void Unindex(const Tween* tween);

    std::vector<TweenRef> tweens_;
    // An owner's ending is raised for every destroyed node and component: without the index
    // each would scan every tween.
    std::unordered_map<const Object*, std::vector<Tween*>> byOwner_;
    OwnerEnded::Subscription ownerEnded_;
};

/// A float from `from` to `to`.
TweenRef TweenFloat(const Object* owner, float from, float to, float duration,
                    std::function<void(float)> set);
/// A float from its value when the tween starts (read with `get`) to `to`: fades and the like.
TweenRef TweenFloatTo(const Object* owner, std::function<float()> get, float to, float duration,
                      std::function<void(float)> set);
TweenRef TweenVec3(const Object* owner, Vec3 from, Vec3 to, float duration,
                   std::function<void(Vec3)> set);
/// Punch around `rest`: n = max(2, floor(vibrato * duration)) legs, leg i taking a share of the
/// duration proportional to i + 1, alternating around rest with decaying strength, back-swings
/// scaled by `elasticity` (0..1), the last leg returning to rest. Each leg eases out-quad.
TweenRef TweenPunch(const Object* owner, Vec3 rest, Vec3 punch, float duration, int vibrato,
                    float elasticity, std::function<void(Vec3)> set);
/// Punch of a node's local scale around its current scale.
TweenRef PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenRef ScaleTo(Node* node, Vec3 to, float duration);
TweenRef MoveTo(Node* node, Vec3 to, float duration);

/// The legs of a punch as offsets from rest at the end of each leg, and their durations.
struct PunchLegs {
    std::vector<Vec3> targets;
    std::vector<float> durations;
};
PunchLegs MakePunchLegs(Vec3 punch, float duration, int vibrato, float elasticity);

}  // namespace app
