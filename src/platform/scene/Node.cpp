/*
 * Keeps the node tree and passes changes of pose, activity and scene down it. World values are not
 * stored: a query composes the local values from the node up to its root, and a world setter
 * converts back through the parent to a local one. A local setter that changes something stamps
 * the whole subtree with a new version and advances the global visual counter. New components are
 * registered with the scene, then woken at once or left to the open BuildScope; Destroy only
 * queues.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/OwnerEnded.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"

namespace app {
namespace {
unsigned long long visualVersion = 1;
// Shared by all nodes: a new node or a transform change takes the next number, so equal versions
// on one node mean that nothing above it moved either.
unsigned long long transformStamps = 0;
Component::TypeNamer typeNamer = nullptr;
}  // namespace

void Component::SetTypeNamer(TypeNamer namer) {
    typeNamer = namer;
}

unsigned long long Node::VisualVersion() {
    return visualVersion;
}
void Node::MarkVisualChange() {
    ++visualVersion;
}

Node::Node(std::string name) : name_(std::move(name)), worldTransformVersion_(++transformStamps) {}
Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes, so that PropagateActivity can tell a real change from a flag
    // flipped under an inactive parent, which no component hears of.
    const bool was = ActiveInHierarchy();
    active_ = active;
    MarkVisualChange();
    PropagateActivity(was);
}

void Node::PropagateActivity(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    // Every node below with its own flag set changes with this one.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A child with its own flag off was inactive before and stays so, with all below it. The
        // start node is let through because its own flag may be what was just cleared.
        if (n != this && !n->active_) continue;
        if (!now) OwnerEnded::Raise(n);
        // By index with the size read afresh, so that a component appended while another is synced
        // does not break the walk.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (!now) OwnerEnded::Raise(c);
            Lifecycle::SyncEnabled(c);
        }
        for (auto& child : n->children_) stack.push_back(child.get());
    }
}

// Stamped down the subtree at once, so that a reader of one node's world transform version
// (the renderer, for every view, every frame) need not walk up its ancestors.
void Node::TransformChanged() {
    StampWorldTransform(++transformStamps);
    MarkVisualChange();
}

void Node::StampWorldTransform(unsigned long long version) {
    worldTransformVersion_ = version;
    for (const auto& child : children_) child->StampWorldTransform(version);
}

void Node::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    TransformChanged();
}

void Node::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    TransformChanged();
}

void Node::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    TransformChanged();
}

// m = [a b tx; c d ty]: world = m * local.
void Node::WorldMatrix(float m[6]) const {
    const float r = localRotation_ * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale first, then rotation, then translation. With 90 degrees, scale (2, 1) and position (5,
    // 0) this is about [0 -1 5; 2 0 0], which takes local (1, 0) to (5, 2).
    float own[6] = {cs * localScale_.x, -sn * localScale_.y, localPosition_.x,
                    sn * localScale_.x, cs * localScale_.y,  localPosition_.y};
    if (!parent_) {
        std::copy(own, own + 6, m);
        return;
    }
    float p[6];
    parent_->WorldMatrix(p);
    m[0] = p[0] * own[0] + p[1] * own[3];
    m[1] = p[0] * own[1] + p[1] * own[4];
    m[2] = p[0] * own[2] + p[1] * own[5] + p[2];
    m[3] = p[3] * own[0] + p[4] * own[3];
    m[4] = p[3] * own[1] + p[4] * own[4];
    m[5] = p[3] * own[2] + p[4] * own[5] + p[5];
}

// Depth adds up along the parents and is touched by neither their scale nor their rotation.
static float WorldDepth(const Node* n) {
    float z = 0;
    for (; n; n = n->Parent()) z += n->LocalPosition().z;
    return z;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    float m[6];
    WorldMatrix(m);
    return {m[0] * local.x + m[1] * local.y + m[2], m[3] * local.x + m[4] * local.y + m[5],
            WorldDepth(this) + local.z};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    float m[6];
    WorldMatrix(m);
    const float det = m[0] * m[4] - m[1] * m[3];
    // A zero x or y scale on the node or an ancestor flattens the plane, so no inverse exists and
    // a default Vec3 comes back.
    if (det == 0) return {};
    const float x = world.x - m[2], y = world.y - m[5];
    return {(m[4] * x - m[1] * y) / det, (-m[3] * x + m[0] * y) / det, world.z - WorldDepth(this)};
}

Vec3 Node::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Node::Rotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->localRotation_;
    return r;
}

void Node::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f));
}

// Multiplies axis by axis and ignores rotation, so the shear of a rotated node under an unevenly
// scaled parent is not in the result.
Vec3 Node::LossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = Vec3::Scale(s, n->localScale_);
    return s;
}

Node* Node::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes one name per round: "a/b" looks for "a" here, then for "b" under it. The first child of
// that name is taken without going back to a later namesake. An empty path gives the node itself.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (n && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

size_t Node::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const size_t from = SiblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    // The index is the final place, counted after the removal: moving A to 2 in A B C D leaves B C
    // D, then B C A D.
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
    MarkVisualChange();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex((parent_ ? parent_->children_.size() : scene_->roots_.size()) - 1);
}

Node* Node::CreateChild(std::string name) {
    return scene_->CreateNode(std::move(name), this);
}

// Hands ownership to the caller, who must put the node in another list or let it die. The scene
// pointer stays, since SetSceneRecursive needs it to unregister from the old scene.
std::unique_ptr<Node> Node::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& n) { return n.get() == this; });
    // Out of every list already: its destruction is under way.
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetSceneRecursive(Scene* scene) {
    if (scene_ == scene) return;
    for (auto& c : components_) {
        // Must come before Register, which overwrites the order number that Unregister looks the
        // component up by.
        if (scene_) scene_->Unregister(c.get());
        scene->Register(c.get());
    }
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so a node cannot become its own parent either.
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under its own subtree
    const bool was = ActiveInHierarchy();
    // The world pose depends on the old parent, so it is read before the node is detached.
    const Vec3 pos = Position(), scale = LossyScale();
    const float rot = Rotation();
    Scene* target = parent ? parent->scene_ : scene_;
    auto self = DetachFromParent();
    if (!self) return;
    auto& list = parent ? parent->children_ : target->roots_;
    list.push_back(std::move(self));
    parent_ = parent;
    SetSceneRecursive(target);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5.
        // An axis where the parent has 0 gets 0.
        SetLocalScale(
            {ps.x ? scale.x / ps.x : 0, ps.y ? scale.y / ps.y : 0, ps.z ? scale.z / ps.z : 0});
    }
    // Needed even if the setters ran: they return early on equal local values, while the world
    // pose may differ under the new parent.
    TransformChanged();
    PropagateActivity(was);
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    c->typeIndex_ = detail::ComponentTypeIndex(typeid(*c));
    if (c->typeName_.empty() && typeNamer) c->typeName_ = typeNamer(*c);
    // In the list and registered before any hook runs, so Awake can already find the component
    // through its node.
    components_.push_back(std::move(component));
    if (scene_) scene_->Register(c);
    if (BuildScope::Open()) {
        BuildScope::Add(c);
    } else {
        c->awoken_ = true;
        c->Awake();
        Lifecycle::SyncEnabled(c);
    }
    return c;
}

void Destroy(Node* node) {
    // The flag makes a second call do nothing, so a node is queued once.
    if (!node || node->destroying_) return;
    node->destroying_ = true;
    node->scene_->QueueDestroy(node);
}

void Destroy(Component* component) {
    if (!component || !component->node_) return;
    component->node_->scene_->QueueDestroy(component);
}

}  // namespace app
