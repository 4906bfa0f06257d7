#pragma once
// Runs the timed tasks of all components on the main loop (frame step 5). Each entry owns its
// coroutine: a task that ends, is stopped or loses its owner has its frame freed, sub-tasks
// included.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/OwnerEnded.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/time/Deadlines.h"

namespace app {

class Object;

class TaskScheduler {
  public:
    static TaskScheduler& Main();

    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Runs `task` at once up to its first wait and keeps it if it has not ended.
    TaskHandle Start(const Object* owner, std::string name, Task task);
    void Stop(const Object* owner, std::string_view name);
    void StopOwner(const Object* owner);
    bool IsRunning(const Object* owner, std::string_view name) const;
    /// Resumes every task whose wait is over.
    void Step();
    /// Adds when the waits of the running tasks are over, so far as that is known.
    void AddWaits(Deadlines& deadlines) const;
    void Clear();
    size_t Count() const;

  private:
    friend class TaskHandle;
    struct Entry {
        Handle<const Object> owner;
        const Object* ownerKey;
        std::string name;
        Task task;
        std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
    };
    /// Resumes the innermost sub-task if its wait is over; true when the whole chain has ended.
    static bool Drive(Task::Handle h);
    /// Runs one entry's task; false when it has ended or failed.
    bool Run(size_t index);
    /// Frees the stopped entries, unless a task is running (it may be one of them).
    void ReapWhenIdle();

    std::vector<Entry> entries_;
    // The stop flags of each owner's entries: an owner's ending is raised for every destroyed
    // node and component, and must not scan every task.
    std::unordered_map<const Object*, std::vector<std::shared_ptr<bool>>> byOwner_;
    int depth_ = 0;
    OwnerEnded::Subscription ownerEnded_;
};

}  // namespace app
