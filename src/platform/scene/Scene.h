#pragma once
// A scene: the root nodes; in creation order, the components waiting for their Start and the
// components with an Update of their own; and the destructions queued for the end of the frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace app {

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Destroys every node at once (scene teardown).
    void Clear();

    /// A new active node under `parent`, or a new root when `parent` is null.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    size_t RootCount() const { return roots_.size(); }
    Node* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    /// The node at a path from the roots ("Canvas/Panel/Button"); null when there is none.
    Node* Find(std::string_view path) const;
    /// Every node in the scene with this tag, active or not, in tree order.
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const;

    /// Frame step 4: Start for components that have not started, then Update for all, each
    /// in creation order and only while active and enabled. Components made during the step
    /// wait for the next frame.
    void StartAndUpdate();
    /// Frame step 7: carries out the destructions asked during the frame.
    void FlushDestroys();
    /// Number of live components (for tests and benchmarks).
    size_t ComponentCount() const;

    /// The scene being played, and the scene whose nodes survive scene changes.
    static Scene* Active();
    static Scene& Persistent();
    /// Replaces the active scene (the previous one is destroyed first). Returns the new one.
    static Scene* SetActive(std::unique_ptr<Scene> scene);
    /// Moves a root node to the persistent scene.
    static void DontDestroyOnLoad(Node* root);

  private:
    friend class Node;
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    friend void Lifecycle::SyncEnabled(Component*);
    void Register(Component* c);
    void Unregister(Component* c);
    /// A component of this scene was enabled; it starts at the next walk unless it has.
    void AwaitStart(Component* c);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* c);
    void DestroyNow(std::unique_ptr<Node> node);
    void DestroyQueuedNodes(const std::vector<Handle<Node>>& queued);
    static void TearDown(Node* node);
    static void TearDown(Component* c);

    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
    unsigned long long nextOrder_ = 0;
    size_t liveComponents_ = 0;
    std::map<unsigned long long, Component*> awaitingStart_;  // by creation order
    SlotList<Component, &Component::updateSlot_> updaters_;
    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
};

/// Collects the components added while it lives and wakes them when it ends: Awake for all
/// first, then OnEnable for those active and enabled. Used when building nodes from a file,
/// so that Awake runs after the file's fields are set.
class BuildScope {
  public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool Open();
    static void Add(Component* c);

  private:
    std::vector<Handle<Component>> added_;
    BuildScope* outer_;
};

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : roots_)
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace app
