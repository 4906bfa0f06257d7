/*
 * Gives a pooled node back to its pool, at once or through the "DespawnDelay" task. Each path ends
 * in Despawn, which stops that task, returns the node, runs the callback and moves the node under
 * its home parent.
 */
#include "tools/pools/PoolObjectControl.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace app {

RUNTIME_COMPONENT(PoolObjectControl) {
    t.Field("origParent", &PoolObjectControl::origParent);
}

void PoolObjectControl::DoDespawnDelay(float delay) {
    if (delay > 0) {
        delayTime = delay;
        StartTask("DespawnDelay", DespawnAfter(delay));
    } else {
        Despawn();
    }
}

void PoolObjectControl::DoDespawnDelay(float delay, std::function<void()> onDespawn) {
    OnDespawn = std::move(onDespawn);
    DoDespawnDelay(delay);
}

void PoolObjectControl::DoDespawn(std::function<void()> onDespawn) {
    OnDespawn = std::move(onDespawn);
    Despawn();
}

void PoolObjectControl::Despawn() {
    StopTask("DespawnDelay");
    // The pool is held weakly; if it is gone, this step is skipped and the callback and the move
    // home still follow.
    if (auto p = pool.lock()) p->Despawn(GetNode());
    if (OnDespawn) {
        // Clearing the field before the call lets the callback set a new OnDespawn that survives.
        auto callback = std::move(OnDespawn);
        OnDespawn = nullptr;
        callback();
    }
    Node* home = origParent.Get();
    if (home && node().Parent() != home) node().SetParent(home, true);
}

Task PoolObjectControl::DespawnAfter(float delay) {
    co_await WaitSeconds(delay);
    Despawn();
}

void PoolObjectControl::OnSpawned(Node*, NodePool* p) {
    pool = p ? p->weak_from_this() : std::weak_ptr<NodePool>();
}

}  // namespace app
