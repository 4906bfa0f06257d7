/*
 * Runs posted jobs on one background thread fed from a queue. Post adds a job under the mutex and
 * wakes Loop, which takes jobs from the front and runs them with the mutex released, so posting
 * and counting go on meanwhile. The registered system calls Stop at shut-down, and a later Post
 * starts a fresh thread.
 */
#include "platform/runtime/LoadingWorker.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {
namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<LoadingWorker::Job> jobs;
    size_t running = 0;
    bool stopping = false;
    std::thread thread;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate is checked before sleeping, so a job queued before the thread got here
            // is not missed.
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            LoadingWorker::Job job = std::move(jobs.front());
            jobs.pop_front();
            // Counted under the same lock as the removal, so Pending does not miss a job between
            // queue and run.
            ++running;
            lock.unlock();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("A background job failed: ") + e.what());
            }
            lock.lock();
            --running;
        }
    }
};

Worker& W() {
    static Worker worker;
    return worker;
}

// The runtime's shut-down ends the thread before the services its jobs use go away.
class LoadingWorkerSystem : public RuntimeSystem {
  public:
    void OnShutdown() override { LoadingWorker::Stop(); }
};
const bool registered = RuntimeSystems::Register<LoadingWorkerSystem>();

}  // namespace

void LoadingWorker::Post(Job job) {
    Worker& w = W();
    std::lock_guard lock(w.mutex);
    w.jobs.push_back(std::move(job));
    if (!w.thread.joinable()) {
        w.stopping = false;
        w.thread = std::thread([&w] {
            w.Loop();
            // SDL keeps per-thread data (its error text) that only its own threads free.
            SDL_TLSCleanup();
        });
    }
    w.wake.notify_one();
}

size_t LoadingWorker::Pending() {
    Worker& w = W();
    std::lock_guard lock(w.mutex);
    return w.jobs.size() + w.running;
}

void LoadingWorker::Stop() {
    Worker& w = W();
    {
        std::lock_guard lock(w.mutex);
        w.stopping = true;
        w.jobs.clear();
    }
    w.wake.notify_all();
    // Joined with the mutex released, because Loop must take it again after a job to see stopping.
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace app
