#pragma once
// Base of every component. The runtime calls the hooks at fixed moments:
//   Awake      when created (inside Instantiate, after the file's fields, before the creator's)
//   OnEnable   when it becomes active and enabled;  OnDisable when it stops being so
//   Start      once, before its first Update;      Update every frame while active and enabled
//   OnPress*   pointer on its node's hit shape;     OnDestroy when it is destroyed
// Its tasks end when it is destroyed or its node stops being effectively active.
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Pointer.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace app {

class Node;
class Component;
void Destroy(Component* component);

class Component : public Object {
  public:
    ~Component() override;

    Node* GetNode() const { return node_; }
    Node& node() const { return *node_; }
    /// The registered type name ("PushButton"); empty for types that are not registered.
    const std::string& TypeName() const { return typeName_; }
    /// Names a component after its registered type when it is added to a node; the component
    /// registry installs it, so that the scene needs no knowledge of the registry.
    using TypeNamer = std::string (*)(const Component&);
    static void SetTypeNamer(TypeNamer namer);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an effectively active node.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    /// Starts a timed task under `name`; it runs at once up to its first wait.
    TaskHandle StartTask(std::string name, Task task);
    /// Stops every running task of this component started under `name`.
    void StopTask(std::string_view name);
    void StopAllTasks();
    bool IsTaskRunning(std::string_view name) const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnPressBegin(const PointerEvent&) {}
    virtual void OnPressHeld(const PointerEvent&) {}
    virtual void OnPressEnd(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;

  private:
    friend class Node;
    friend class Scene;
    friend class BuildScope;
    friend void Destroy(Component*);
    friend void Lifecycle::SyncEnabled(Component*);
    Node* node_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    size_t slot_ = 0;             // place in the scene's update list
};

}  // namespace app

#include "platform/scene/Node.h"

namespace app {
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace app
