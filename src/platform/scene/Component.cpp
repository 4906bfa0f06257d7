/*
 * Tracks whether a component is effectively enabled and forwards its timed tasks to the main
 * scheduler with the component as owner. SetEnabled changes the flag first and then calls
 * SyncEnabled, which compares the effective state with the last one delivered and calls at most
 * one hook.
 */
#include "platform/scene/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"

namespace app {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Node::MarkVisualChange();
    Lifecycle::SyncEnabled(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && node_->ActiveInHierarchy();
}

TaskHandle Component::StartTask(std::string name, Task task) {
    return TaskScheduler::Main().Start(this, std::move(name), std::move(task));
}

void Component::StopTask(std::string_view name) {
    TaskScheduler::Main().Stop(this, name);
}
void Component::StopAllTasks() {
    TaskScheduler::Main().StopOwner(this);
}
bool Component::IsTaskRunning(std::string_view name) const {
    return TaskScheduler::Main().IsRunning(this, name);
}

namespace detail {
unsigned ComponentTypeIndex(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, unsigned> indices;
    const std::lock_guard lock(mutex);
    // The size is taken before the insertion, so new types get 0, 1, 2 and so on, and a known type
    // keeps its number.
    return indices.try_emplace(type, static_cast<unsigned>(indices.size())).first->second;
}
}  // namespace detail

namespace Lifecycle {

void SyncEnabled(Component* c) {
    if (!c->awoken_ || !c->node_ || c->node_->IsDestroying()) {
        // A component that is not awake, has no node or is being destroyed gets no OnEnable, but
        // one already enabled is still owed its OnDisable.
        if (!c->enabledCalled_) return;
    }
    const bool should = c->awoken_ && c->IsActiveAndEnabled() && !c->node_->IsDestroying();
    if (should == c->enabledCalled_) return;
    // Set before the hook runs, so a nested call from inside it does not deliver the same hook
    // twice.
    c->enabledCalled_ = should;
    if (should && !c->started_)
        if (Scene* scene = c->node_->GetScene()) scene->AwaitStart(c);
    if (should)
        c->OnEnable();
    else
        c->OnDisable();
}

}  // namespace Lifecycle
}  // namespace app
