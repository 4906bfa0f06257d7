#pragma once
// Runs the timed tasks of all components on the main loop (frame step 5).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"

namespace bix {

class Component;

class TaskScheduler {
  public:
    static TaskScheduler& Main();

    /// Runs `task` at once up to its first wait and keeps it if it has not ended.
    void Start(Component* owner, std::string name, Task task);
    void Stop(const Component* owner, std::string_view name);
    void StopOwner(const Object* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    /// Resumes every task whose wait is over.
    void Step();
    void Clear();
    size_t Count() const;

  private:
    struct Entry {
        Handle<Component> owner;
        const Object* ownerKey;
        std::string name;
        Task::Handle coroutine;
        bool stopped = false;
    };
    /// Resumes the innermost sub-task if its wait is over; true when the whole chain has ended.
    static bool Drive(Task::Handle h);
    void Reap();

    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace bix
