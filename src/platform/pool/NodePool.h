#pragma once
// Object pools: nodes cloned from a template and lent out again and again instead of being
// made and destroyed. A pool hands out a node it keeps (or a new clone under its parent) at
// the world origin, active, and tells the node's spawned-event receivers; a node taken back is
// deactivated and kept. PoolCollection holds pools by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace app {

class Node;
class NodePool;

/// Components that want to know when their node is handed out implement this.
class PoolSpawnReceiver {
  public:
    virtual ~PoolSpawnReceiver() = default;
    virtual void OnSpawned(Node* node, NodePool* pool) = 0;
};

class NodePool : public std::enable_shared_from_this<NodePool> {
  public:
    /// `prepare` runs on every clone as it is made (before it is first handed out).
    NodePool(std::string name, Node* templateNode, Node* parent,
             std::function<void(Node*)> prepare = nullptr);

    const std::string& Name() const { return name_; }
    Node* TemplateNode() const { return template_.Get(); }
    Node* Parent() const { return parent_.Get(); }

    /// Makes `count` nodes in advance.
    void Preallocate(int count);
    /// A node for use, or null when the template is gone.
    Node* Spawn();
    /// Takes a node back: deactivated and kept for the next Spawn.
    void Despawn(Node* node);
    /// Nodes handed out and not yet taken back (destroyed ones do not count).
    int CountInUse() const;
    int CountKept() const;
    bool IsSpawned(const Node* node) const;
    /// Destroys every node the pool made (at the end of the frame).
    void DestroyAll();

  private:
    Node* MakeClone();
    std::string name_;
    Handle<Node> template_, parent_;
    std::function<void(Node*)> prepare_;
    std::vector<Handle<Node>> kept_, spawned_;
};

class PoolCollection {
  public:
    /// Adds a pool under `name` (replacing nothing: an existing pool of that name is returned).
    NodePool* Add(const std::string& name, Node* templateNode, Node* parent, int preallocate,
                  std::function<void(Node*)> prepare = nullptr);
    NodePool* Find(const std::string& name) const;
    NodePool* operator[](const std::string& name) const { return Find(name); }
    bool Contains(const std::string& name) const { return pools_.count(name) > 0; }
    /// Removes the pool, destroying its nodes.
    bool Remove(const std::string& name);
    void Clear();
    size_t Count() const { return pools_.size(); }

  private:
    std::map<std::string, std::shared_ptr<NodePool>> pools_;
};

}  // namespace app
