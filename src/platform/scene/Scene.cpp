/*
 * Owns the root nodes and drives the life of the components below them. Register numbers each
 * component in creation order, and StartAndUpdate uses those numbers to run waiting Starts before
 * the Updates. Destroy calls only fill queues; FlushDestroys empties them, running the closing
 * hooks of a whole subtree before any of it is unregistered and freed. A replaceable active scene
 * stands beside a persistent one, and BuildScope holds back Awake while nodes are being built.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/OwnerEnded.h"
#include "platform/scene/Lifecycle.h"

namespace app {
namespace {
std::unique_ptr<Scene> activeScene;
// The innermost open scope; the outer ones hang from it through their outer_ pointers.
BuildScope* openScope = nullptr;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    Clear();
}

void Scene::Clear() {
    // Each root leaves the list before its hooks run, and the list is checked again each round, so
    // roots made by those hooks go too.
    while (!roots_.empty()) {
        auto root = std::move(roots_.back());
        roots_.pop_back();
        root->destroying_ = true;
        DestroyNow(std::move(root));
    }
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(std::move(name));
    Node* raw = node.get();
    // The parent's scene wins over the one the call was made on, so a subtree stays within one
    // scene.
    raw->scene_ = parent ? parent->scene_ : this;
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    Node::MarkVisualChange();
    return raw;
}

Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->Name() == first)
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
    return nullptr;
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    std::vector<Node*> stack;
    // Pushed in reverse, because the stack gives back the last one first: with roots A and D, and
    // B and C under A, the visits go A, B, C, D.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->Tag() == tag) out.push_back(n);
        for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->Child(i));
    }
    return out;
}

void Scene::Register(Component* c) {
    c->registered_ = true;
    c->order_ = nextOrder_++;
    ++liveComponents_;
    if (c->updates_) updaters_.Add(c);
    // For a component moved here from another scene while enabled; if it has not started yet, it
    // waits for its Start in this scene.
    if (c->enabledCalled_) AwaitStart(c);
}

void Scene::Unregister(Component* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    --liveComponents_;
    updaters_.Remove(c);
    if (auto it = awaitingStart_.find(c->order_); it != awaitingStart_.end() && it->second == c)
        awaitingStart_.erase(it);
}

void Scene::AwaitStart(Component* c) {
    // A component already waiting keeps its single entry, and one that has started never waits
    // again.
    if (c->registered_ && !c->started_) awaitingStart_.emplace(c->order_, c);
}

size_t Scene::ComponentCount() const {
    return liveComponents_;
}

void Scene::StartAndUpdate() {
    // Both limits are taken before any hook runs. If the next number is 7, orders 0 to 6 may start
    // now, and a component made by one of those Starts gets 7 and waits for the next frame.
    const unsigned long long madeBefore = nextOrder_;
    const size_t updaters = updaters_.Entries().size();
    // A Start may enable, move or make other components: look the next one up afresh each
    // time, so that one enabled later in the order still starts in this walk.
    for (auto it = awaitingStart_.begin(); it != awaitingStart_.end() && it->first < madeBefore;) {
        Component* c = it->second;
        const unsigned long long order = it->first;
        awaitingStart_.erase(it);
        // One disabled since comes back when it is enabled again.
        if (!c->started_ && c->awoken_ && c->IsActiveAndEnabled()) {
            // Set before the call, so that being disabled and enabled again inside Start does not
            // queue a second one.
            c->started_ = true;
            c->Start();
        }
        // After order 3 this finds a 5 that was enabled just now, but a 2 enabled just now waits
        // for the next frame.
        it = awaitingStart_.upper_bound(order);
    }
    for (size_t i = 0; i < updaters; ++i) {
        Component* c = updaters_.Entries()[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::QueueDestroy(Node* node) {
    // Kept as a handle, which reads as null if the node has gone by the time of the flush, for
    // example along with its parent.
    destroyNodes_.emplace_back(node);
}
void Scene::QueueDestroy(Component* c) {
    destroyComponents_.emplace_back(c);
}

void Scene::TearDown(Component* c) {
    if (c->enabledCalled_) {
        // Cleared before the hook, so that a teardown reached from within it does not call
        // OnDisable twice.
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    OwnerEnded::Raise(c);
    if (c->awoken_) c->OnDestroy();
}

void Scene::TearDown(Node* node) {
    node->destroying_ = true;
    OwnerEnded::Raise(node);
    for (auto& c : node->components_) TearDown(c.get());
    for (auto& child : node->children_) TearDown(child.get());
}

void Scene::DestroyNow(std::unique_ptr<Node> node) {
    TearDown(node.get());
    // A second walk, after all the hooks: the scene keeps raw pointers to components for Start and
    // Update, and these must go before the memory does.
    std::vector<Node*> stack{node.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_)
            if (n->scene_) n->scene_->Unregister(c.get());
        for (auto& child : n->children_) stack.push_back(child.get());
    }
    Node::MarkVisualChange();
    node.reset();
}

void Scene::DestroyQueuedNodes(const std::vector<Handle<Node>>& queued) {
    // Every queued node leaves its parent's list in one pass over that list; one by one, a
    // whole picture going would be quadratic. A node under another queued one goes with it.
    std::unordered_set<const Node*> queuedSet;
    for (const auto& h : queued)
        if (const Node* n = h.Get()) queuedSet.insert(n);
    auto underQueued = [&](const Node* n) {
        for (const Node* p = n->parent_; p; p = p->parent_)
            if (queuedSet.count(p)) return true;
        return false;
    };
    // The topmost queued nodes. Their owning pointers start empty and are filled by the sweep over
    // the lists below.
    std::unordered_map<const Node*, std::unique_ptr<Node>> taken;
    std::unordered_set<std::vector<std::unique_ptr<Node>>*> lists;
    for (const Node* n : queuedSet)
        if (!underQueued(n)) {
            taken.emplace(n, nullptr);
            lists.insert(n->parent_ ? &n->parent_->children_ : &n->scene_->roots_);
        }
    for (auto* list : lists)
        std::erase_if(*list, [&](std::unique_ptr<Node>& child) {
            auto it = taken.find(child.get());
            if (it == taken.end()) return false;
            child->parent_ = nullptr;
            it->second = std::move(child);
            return true;
        });
    // Goes in the order of the Destroy calls. A nested node queued before its ancestor is detached
    // and destroyed on its own; queued after it, its handle is already empty.
    for (const auto& h : queued) {
        Node* n = h.Get();
        if (!n) continue;
        auto it = taken.find(n);
        std::unique_ptr<Node> node =
            it == taken.end() ? n->DetachFromParent() : std::move(it->second);
        if (node) DestroyNow(std::move(node));
    }
}

void Scene::FlushDestroys() {
    // Destructions may queue further ones (OnDestroy hooks); go on until none are left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // Moved to a local list, so that hooks can queue more without disturbing this loop; those
        // wait for the next round.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            Node* n = c->node_;
            TearDown(c);
            n->scene_->Unregister(c);
            auto& list = n->components_;
            // Looked up only now, since the hooks may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            Node::MarkVisualChange();
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        DestroyQueuedNodes(nodes);
    }
    // Not done in Unregister, which can run in the middle of StartAndUpdate while that walks the
    // entries by index.
    updaters_.Compact();
}

Scene* Scene::Active() {
    return activeScene.get();
}

Scene& Scene::Persistent() {
    // Never freed: it must outlive every other static; the runtime clears it at shut-down.
    static Scene* persistent = new Scene("Persistent");
    return *persistent;
}

Scene* Scene::SetActive(std::unique_ptr<Scene> scene) {
    // Emptied first, so that Active gives null during the old scene's hooks; plain assignment
    // would already show them the new scene.
    activeScene.reset();
    activeScene = std::move(scene);
    if (activeScene) Log::Info("Scene active: " + activeScene->Name());
    return activeScene.get();
}

void Scene::DontDestroyOnLoad(Node* root) {
    if (!root || root->Parent() || root->GetScene() == &Persistent()) return;
    Scene* from = root->GetScene();
    auto self = root->DetachFromParent();
    if (!self) return;
    Persistent().roots_.push_back(std::move(self));
    root->SetSceneRecursive(&Persistent());
    (void)from;
}

BuildScope::BuildScope() : outer_(openScope) {
    openScope = this;
}

BuildScope::~BuildScope() {
    // Closed before the hooks run: what an Awake adds is woken at once, or joins the outer scope
    // if there is one.
    openScope = outer_;
    for (auto& h : added_)
        if (Component* c = h.Get()) {
            c->awoken_ = true;
            c->Awake();
        }
    for (auto& h : added_)
        if (Component* c = h.Get()) Lifecycle::SyncEnabled(c);
}

bool BuildScope::Open() {
    return openScope != nullptr;
}
void BuildScope::Add(Component* c) {
    openScope->added_.emplace_back(c);
}

}  // namespace app
