#pragma once
// Base of every component. The runtime calls the hooks at fixed moments:
//   Awake      when created (inside Instantiate, after the file's fields, before the creator's)
//   OnEnable   when it becomes active and enabled;  OnDisable when it stops being so
//   Start      once, before its first Update;      Update every frame while active and enabled
//   OnPress*   pointer on its node's hit shape;     OnDestroy when it is destroyed
// Its tasks end when it is destroyed or its node stops being effectively active. The scene
// calls Update only on components whose type has one of its own (see MakeComponent).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Pointer.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace app {

class Node;
class Component;
void Destroy(Component* component);
/// A new component of type T that knows whether T overrides Update. One made otherwise is
/// taken to have an Update and is walked every frame.
template <class T>
std::unique_ptr<T> MakeComponent();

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
    template <class T>
    friend std::unique_ptr<T> MakeComponent();
    Node* node_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;    // OnEnable delivered and OnDisable not yet
    bool updates_ = true;           // its type overrides Update
    bool registered_ = false;       // in its node's scene's lists
    std::size_t updateSlot_ = 0;    // place in the scene's update list
    unsigned long long order_ = 0;  // creation order within its scene
};

template <class T>
std::unique_ptr<T> MakeComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto made = std::make_unique<T>();
    // An Update that cannot be named here (hidden or overloaded) counts as one of its own.
    if constexpr (requires { &T::Update; })
        static_cast<Component&>(*made).updates_ =
            !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    return made;
}

}  // namespace app

#include "platform/scene/Node.h"

namespace app {
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace app
