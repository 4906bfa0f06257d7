#pragma once
// The component of every pooled node: it knows the pool that lent the node out and the node's
// home parent, and gives the node back at once or after a delay of game time, with an
// optional one-shot callback.
#include <functional>
#include <memory>

#include "platform/pool/NodePool.h"
#include "platform/scene/Component.h"

namespace app {

class PoolObjectControl : public Component, public PoolSpawnReceiver {
  public:
    /// Called once when the node is next given back, then cleared.
    std::function<void()> OnDespawn;
    /// The home parent; copied into every clone of the template.
    Handle<Node> origParent;

    void DoDespawnDelay(float delayTime);
    void DoDespawnDelay(float delayTime, std::function<void()> onDespawn);
    void DoDespawn(std::function<void()> onDespawn);
    void Despawn();
    void OnSpawned(Node* node, NodePool* pool) override;

    /// The pool that last handed the node out, or null.
    NodePool* Pool() const { return pool.lock().get(); }

  private:
    std::weak_ptr<NodePool> pool;
    float delayTime = 0;
    Task DespawnAfter(float delay);
};

}  // namespace app
