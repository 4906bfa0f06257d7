/*
 * Lends out clones of a template node and takes them back for reuse. A node moves between two
 * lists of handles: kept_, used as a stack, and spawned_, which Despawn checks to recognize its
 * own nodes. Handles go null when a node is destroyed elsewhere, so stale entries are skipped or
 * dropped. PoolCollection owns pools by name and gives out plain pointers to them.
 */
#include "platform/pool/NodePool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Node.h"

namespace app {

NodePool::NodePool(std::string name, Node* templateNode, Node* parent,
                   std::function<void(Node*)> prepare)
    : name_(std::move(name)),
      template_(templateNode),
      parent_(parent),
      prepare_(std::move(prepare)) {}

Node* NodePool::MakeClone() {
    Node* t = template_.Get();
    if (!t) return nullptr;
    Node* clone = Instantiate(t, parent_.Get());
    if (clone && prepare_) prepare_(clone);
    return clone;
}

void NodePool::Preallocate(int count) {
    for (int i = 0; i < count; ++i) {
        Node* n = MakeClone();
        if (!n) return;
        n->SetActive(false);
        kept_.emplace_back(n);
    }
}

Node* NodePool::Spawn() {
    Node* node = nullptr;
    // Takes the most recently returned node first and discards entries whose node has died or is
    // being destroyed.
    while (!node && !kept_.empty()) {
        node = kept_.back().Get();
        kept_.pop_back();
        if (node && node->IsDestroying()) node = nullptr;
    }
    if (!node) node = MakeClone();
    if (!node) {
        Log::Error("Pool " + name_ + ": its template is gone");
        return nullptr;
    }
    node->SetPosition(Vec3());
    node->SetRotation(0);
    // Drops handles of nodes destroyed while lent out, so the list does not grow with dead
    // entries.
    std::erase_if(spawned_, [](const Handle<Node>& h) { return !h; });
    // Listed before activation, so code that runs on activation already sees the node as spawned.
    spawned_.emplace_back(node);
    node->SetActive(true);
    for (auto* r : node->GetComponentsInChildren<PoolSpawnReceiver>(true)) r->OnSpawned(node, this);
    return node;
}

void NodePool::Despawn(Node* node) {
    if (!node) return;
    // A second Despawn of the same node fails here; otherwise it would be kept twice and lent to
    // two users.
    auto it = std::find_if(spawned_.begin(), spawned_.end(),
                           [node](const Handle<Node>& h) { return h == node; });
    if (it == spawned_.end()) {
        Log::Error("Pool " + name_ + ": " + node->Name() + " was not handed out by this pool");
        return;
    }
    spawned_.erase(it);
    node->SetActive(false);
    kept_.emplace_back(node);
}

int NodePool::CountInUse() const {
    return static_cast<int>(
        std::count_if(spawned_.begin(), spawned_.end(),
                      [](const Handle<Node>& h) { return h && !h->IsDestroying(); }));
}

int NodePool::CountKept() const {
    return static_cast<int>(std::count_if(
        kept_.begin(), kept_.end(), [](const Handle<Node>& h) { return h && !h->IsDestroying(); }));
}

bool NodePool::IsSpawned(const Node* node) const {
    return std::any_of(spawned_.begin(), spawned_.end(),
                       [node](const Handle<Node>& h) { return h == node; });
}

void NodePool::DestroyAll() {
    for (auto& h : kept_) Destroy(h.Get());
    for (auto& h : spawned_) Destroy(h.Get());
    kept_.clear();
    spawned_.clear();
}

NodePool* PoolCollection::Add(const std::string& name, Node* templateNode, Node* parent,
                              int preallocate, std::function<void(Node*)> prepare) {
    // A name not seen before gives an empty slot to fill. For an existing pool the other arguments
    // are ignored, including preallocate and prepare.
    auto& slot = pools_[name];
    if (!slot) {
        slot = std::make_shared<NodePool>(name, templateNode, parent, std::move(prepare));
        slot->Preallocate(preallocate);
    }
    return slot.get();
}

NodePool* PoolCollection::Find(const std::string& name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

bool PoolCollection::Remove(const std::string& name) {
    auto it = pools_.find(name);
    if (it == pools_.end()) return false;
    // Erasing the pool does not destroy its nodes, so this must come first.
    it->second->DestroyAll();
    pools_.erase(it);
    return true;
}

void PoolCollection::Clear() {
    for (auto& [name, pool] : pools_) pool->DestroyAll();
    pools_.clear();
}

}  // namespace app
