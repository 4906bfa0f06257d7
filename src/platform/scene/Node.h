#pragma once
// A node of the scene: name, tag, layer, own active flag, 2D transform (position with a depth,
// rotation about the view axis in degrees, scale), parent, ordered children and components.
// A node owns its children and components; the scene owns the root nodes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace app {

class Component;
class Scene;
class Node;
void Destroy(Node* node);
void Destroy(Component* component);
template <class T>
std::unique_ptr<T> MakeComponent();
template <class T>
T* ComponentCast(Component* component);

class Node : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// The node's own flag.
    bool ActiveSelf() const { return active_; }
    /// Active itself and through every parent.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Transform. Local values are relative to the parent; world values to the scene.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }  ///< degrees, counter-clockwise
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Changes whenever this node's world transform may have: its own transform, an ancestor's
    /// or its parent changed. Never the same for two different moments; see VisualVersion for
    /// the whole scene.
    unsigned long long WorldTransformVersion() const { return worldTransformVersion_; }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    /// Moves the node under `parent` (null: to the scene's roots); keeps its world pose by default.
    void SetParent(Node* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const;
    /// The child named `name`; a path "a/b/c" walks down. Null when there is none.
    Node* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    /// Path from the scene root, "Canvas/Panel/Button".
    std::string Path() const;
    Scene* GetScene() const { return scene_; }
    /// Creates an empty child node.
    Node* CreateChild(std::string name);

    // Components.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// True from the Destroy call until the node is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    /// Sum of all transform, activity and look changes; a frame whose value equals the last
    /// drawn one needs no drawing.
    static unsigned long long VisualVersion();
    static void MarkVisualChange();

  private:
    friend class Scene;
    friend class Component;
    friend void Destroy(Node*);
    friend void Destroy(Component*);
    std::unique_ptr<Node> DetachFromParent();
    void PropagateActivity(bool wasActive);
    void SetSceneRecursive(Scene* scene);
    void TransformChanged();
    void StampWorldTransform(unsigned long long version);
    void WorldMatrix(float m[6]) const;

    std::string name_, tag_;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    Vec3 localPosition_, localScale_ = Vec3::One();
    float localRotation_ = 0;
    unsigned long long worldTransformVersion_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Destroys a node (with its children and components) at the end of the frame.
void Destroy(Node* node);
/// Destroys one component at the end of the frame.
void Destroy(Component* component);

template <class T>
T* Node::AddComponent() {
    return static_cast<T*>(AddComponent(MakeComponent<T>()));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace app
