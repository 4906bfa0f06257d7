/*
 * Steps suspended coroutines from the main loop and frees them when they have ended, failed or
 * been stopped. Start runs a task to its first wait, and Step then polls the waits through Run and
 * Drive. Stopping only sets an entry's shared flag, which the entry, the owner's list and the
 * handle all see. ReapWhenIdle frees flagged entries once depth_ is back to 0, so no coroutine is
 * destroyed while it runs and indices into entries_ hold during a run.
 */
#include "platform/tasks/TaskScheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"

namespace app {

TaskScheduler& TaskScheduler::Main() {
    static TaskScheduler scheduler;
    return scheduler;
}

TaskScheduler::TaskScheduler()
    : ownerEnded_(OwnerEnded::Subscribe([this](const Object* owner) { StopOwner(owner); })) {}

TaskScheduler::~TaskScheduler() {
    // Freed frames run their locals' destructors, which may still ask this scheduler.
    ++depth_;
    byOwner_.clear();
    // The entries move to a local first, so a destructor that calls back finds none in entries_,
    // and the raised depth_ keeps ReapWhenIdle from starting.
    auto ended = std::move(entries_);
    entries_.clear();
    ended.clear();
}

// Works from the innermost sub-task outwards: a child that has ended is freed and its parent
// resumed in the same call. A child's error is rethrown here and not inside the parent coroutine,
// so it ends the whole chain.
bool TaskScheduler::Drive(Task::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!Drive(p.child)) return false;
        auto child = std::exchange(p.child, {});
        // The error lives in the child's promise, so it is copied before destroy frees that frame.
        const auto error = child.promise().error;
        child.destroy();
        if (error) std::rethrow_exception(error);
    } else if (p.ready) {
        if (!p.ready()) return false;
    }
    // Cleared before resuming, since the coroutine stores its next wait here.
    p.ready = nullptr;
    h.resume();
    if (p.error) std::rethrow_exception(p.error);
    if (!h.done() && p.child) {
        // Run the fresh sub-task up to its first wait.
        return Drive(h);
    }
    return h.done();
}

bool TaskScheduler::Run(size_t index) {
    // The vector may grow while the task runs: hold the coroutine, not the entry.
    const Task::Handle h = entries_[index].task.Coroutine();
    ++depth_;
    bool done = false;
    try {
        done = Drive(h);
    } catch (const std::exception& e) {
        Log::Error("task " + entries_[index].name + " failed: " + e.what());
        done = true;
    }
    --depth_;
    return !done;
}

TaskHandle TaskScheduler::Start(const Object* owner, std::string name, Task task) {
    if (!task.Valid()) return {};
    entries_.push_back({Handle<const Object>(owner), owner, std::move(name), std::move(task)});
    const size_t index = entries_.size() - 1;
    const std::shared_ptr<bool> stopped = entries_[index].stopped;
    byOwner_[owner].push_back(stopped);
    if (!Run(index)) *stopped = true;
    ReapWhenIdle();
    return TaskHandle(this, stopped);
}

void TaskScheduler::Stop(const Object* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.ownerKey == owner && e.name == name) *e.stopped = true;
    ReapWhenIdle();
}

void TaskScheduler::StopOwner(const Object* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    bool any = false;
    for (auto& stopped : it->second)
        if (!*stopped) *stopped = any = true;
    if (any) ReapWhenIdle();
}

bool TaskScheduler::IsRunning(const Object* owner, std::string_view name) const {
    for (const auto& e : entries_)
        if (e.ownerKey == owner && e.name == name && !*e.stopped) return true;
    return false;
}

void TaskScheduler::Step() {
    ++depth_;
    // Tasks started during this step wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (*entries_[i].stopped) continue;
        if (!entries_[i].owner || !Run(i)) *entries_[i].stopped = true;
    }
    --depth_;
    ReapWhenIdle();
}

void TaskScheduler::AddWaits(Deadlines& deadlines) const {
    for (const Entry& e : entries_) {
        if (*e.stopped || !e.owner) continue;
        Task::Handle h = e.task.Coroutine();
        // The innermost sub-task holds the wait.
        while (h.promise().child) h = h.promise().child;
        deadlines.Add(h.promise().due);
    }
}

void TaskScheduler::ReapWhenIdle() {
    if (depth_ > 0) return;
    // Running entries keep their order: A, B (stopped), C becomes A, C, B, and B is then moved
    // out.
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !*e.stopped; });
    if (it == entries_.end()) return;
    std::vector<Entry> ended(std::make_move_iterator(it), std::make_move_iterator(entries_.end()));
    for (const Entry& e : ended) {
        auto owned = byOwner_.find(e.ownerKey);
        if (owned == byOwner_.end()) continue;
        std::erase(owned->second, e.stopped);
        if (owned->second.empty()) byOwner_.erase(owned);
    }
    // entries_ must be whole again before any frame is freed, since a destructor may add to it.
    entries_.erase(it, entries_.end());
    // Freed frames run their locals' destructors, which may start or stop tasks.
    ++depth_;
    ended.clear();
    --depth_;
}

void TaskScheduler::Clear() {
    for (auto& e : entries_) *e.stopped = true;
    ReapWhenIdle();
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !*e.stopped; }));
}

bool TaskHandle::Running() const {
    const auto stopped = stopped_.lock();
    return stopped && !*stopped;
}

void TaskHandle::Stop() {
    const auto stopped = stopped_.lock();
    // A default handle, or one whose entry is gone, locks no flag and returns before scheduler_ is
    // used.
    if (!stopped || *stopped) return;
    *stopped = true;
    scheduler_->ReapWhenIdle();
}

}  // namespace app
