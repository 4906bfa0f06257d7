#pragma once
// Base of every component. The runtime calls the hooks at fixed moments:
//   Awake      when created (inside Instantiate, after the file's fields, before the creator's)
//   OnEnable   when it becomes active and enabled;  OnDisable when it stops being so
//   Start      once, before its first Update;      Update every frame while active and enabled
//   OnPress*   pointer on its node's hit shape;     OnDestroy when it is destroyed
// Its tasks end when it is destroyed or its node stops being effectively active. The scene
// calls Update only on components whose type has one of its own (see MakeComponent).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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
/// `component` as a T (a component type or an interface it implements), or null: dynamic_cast's
/// answer, kept for each T by the component's dynamic type after the first time (a walk over the
/// interface asks it of every component of every node, and a failed dynamic_cast compares type
/// names all the way up).
template <class T>
T* ComponentCast(Component* component);
template <class T>
const T* ComponentCast(const Component* component);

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

    /// A small number naming the component's dynamic type, given when it is added to a node;
    /// kNoTypeIndex before.
    static constexpr unsigned kNoTypeIndex = ~0u;
    unsigned TypeIndex() const { return typeIndex_; }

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
    unsigned typeIndex_ = kNoTypeIndex;
};

namespace detail {
/// The type index of `type`, the same for every object of the dynamic type.
unsigned ComponentTypeIndex(const std::type_info& type);
/// Dynamic types that have a place in the cast tables; later ones are cast every time.
inline constexpr unsigned kCastTypes = 512;
/// For each dynamic type: 0 not asked yet, 2 not a T, otherwise twice the offset of the T
/// within the component, plus one.
template <class T>
inline std::atomic<std::int32_t> castTable[kCastTypes];
}  // namespace detail

template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    const unsigned type = component->TypeIndex();
    if (type >= detail::kCastTypes) return dynamic_cast<T*>(component);
    // Several threads may fill an entry at once: each writes the same value.
    auto& entry = detail::castTable<std::remove_cv_t<T>>[type];
    std::int32_t known = entry.load(std::memory_order_relaxed);
    char* const bytes = reinterpret_cast<char*>(component);
    if (known == 0) {
        T* cast = dynamic_cast<T*>(component);
        known =
            cast ? static_cast<std::int32_t>((reinterpret_cast<char*>(cast) - bytes) * 2 + 1) : 2;
        entry.store(known, std::memory_order_relaxed);
    }
    return known == 2 ? nullptr : reinterpret_cast<T*>(bytes + (known - 1) / 2);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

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
