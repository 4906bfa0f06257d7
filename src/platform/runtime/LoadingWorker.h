#pragma once
// The loading worker: one long-lived background thread for decoding and file work that the
// main thread must not wait for (thumbnails of pictures, and the like). Jobs run one at a time
// in the order they were posted; a job that is no longer wanted checks its own flag and
// returns. The main thread learns of a result by waiting in a task until the job says so:
//   auto done = LoadingWorker::Post([state] { ...; state->ready = true; });
//   co_await WaitUntil([state] { return state->ready.load(); });
// The runtime's shut-down waits for the running job and drops those not yet started.
#include <cstddef>
#include <functional>

namespace app {

class LoadingWorker {
  public:
    using Job = std::function<void()>;
    /// Queues `job`; the worker thread is started on first use.
    static void Post(Job job);
    /// Jobs posted and not yet finished.
    static size_t Pending();
    /// Waits for the running job, drops the rest and ends the thread (a later Post starts it
    /// again).
    static void Stop();
};

}  // namespace app
