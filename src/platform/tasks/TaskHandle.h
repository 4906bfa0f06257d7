#pragma once
// What starting a task gives back: it tells whether the task still runs and can stop it. It
// does not keep the task alive; the scheduler owns the coroutine, and the handle reads as not
// running once the task has ended, been stopped or lost its owner.
#include <memory>

namespace app {

class TaskScheduler;

class TaskHandle {
  public:
    TaskHandle() = default;

    bool Running() const;
    /// Ends the task; its frame (and any sub-task it awaits) is freed when no task is running.
    void Stop();

  private:
    friend class TaskScheduler;
    TaskHandle(TaskScheduler* scheduler, std::weak_ptr<bool> stopped)
        : scheduler_(scheduler), stopped_(std::move(stopped)) {}
    TaskScheduler* scheduler_ = nullptr;
    std::weak_ptr<bool> stopped_;  // expires with the scheduler's entry
};

}  // namespace app
