#include "platform/tasks/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace bix {

TaskScheduler& TaskScheduler::Main() {
    static TaskScheduler scheduler;
    return scheduler;
}

bool TaskScheduler::Drive(Task::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!Drive(p.child)) return false;
        auto child = std::exchange(p.child, {});
        const auto error = child.promise().error;
        child.destroy();
        if (error) std::rethrow_exception(error);
    } else if (p.ready) {
        if (!p.ready()) return false;
    }
    p.ready = nullptr;
    h.resume();
    if (p.error) std::rethrow_exception(p.error);
    if (!h.done() && p.child) {
        // Run the fresh sub-task up to its first wait.
        return Drive(h);
    }
    return h.done();
}

void TaskScheduler::Start(Component* owner, std::string name, Task task) {
    if (!task.Valid()) return;
    Task::Handle h = task.Release();
    entries_.push_back({Handle<Component>(owner), owner, std::move(name), h});
    const size_t index = entries_.size() - 1;
    ++depth_;
    bool done = false;
    try {
        done = Drive(h);
    } catch (const std::exception& e) {
        Log::Error("task " + entries_[index].name + " failed: " + e.what());
        done = true;
    }
    --depth_;
    if (done) entries_[index].stopped = true;
    if (depth_ == 0) Reap();
}

void TaskScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.ownerKey == owner && e.name == name) e.stopped = true;
    if (depth_ == 0) Reap();
}

void TaskScheduler::StopOwner(const Object* owner) {
    bool any = false;
    for (auto& e : entries_)
        if (e.ownerKey == owner && !e.stopped) e.stopped = any = true;
    if (any && depth_ == 0) Reap();
}

bool TaskScheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (const auto& e : entries_)
        if (e.ownerKey == owner && e.name == name && !e.stopped) return true;
    return false;
}

void TaskScheduler::Step() {
    ++depth_;
    // Tasks started during this step wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        if (!entries_[i].owner) {
            entries_[i].stopped = true;
            continue;
        }
        Task::Handle h = entries_[i].coroutine;
        bool done = false;
        try {
            done = Drive(h);
        } catch (const std::exception& e) {
            Log::Error("task " + entries_[i].name + " failed: " + e.what());
            done = true;
        }
        if (done) entries_[i].stopped = true;
    }
    --depth_;
    if (depth_ == 0) Reap();
}

void TaskScheduler::Reap() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        // Destroying the outer frame does not free an awaited sub-task: free the chain.
        for (Task::Handle h = e.coroutine; h;) {
            Task::Handle child = h.promise().child;
            h.destroy();
            h = child;
        }
        return true;
    });
    entries_.erase(it, entries_.end());
}

void TaskScheduler::Clear() {
    for (auto& e : entries_) e.stopped = true;
    Reap();
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace bix
