/*
 * Builds the waits a task can co_await: each is a readiness test plus the time it is due, and
 * suspending moves both into the task's promise, where the scheduler tests them before resuming.
 */
#include "platform/tasks/Task.h"

#include "platform/time/Clock.h"

namespace app {

void WaitCondition::await_suspend(Task::Handle h) {
    // A wait is never over in the frame that began it.
    const long long frame = Clock::Main().FrameCount();
    auto test = std::move(ready);
    // Begun in frame 7, the wait stays unready through frame 7, whatever the test would say; from
    // frame 8 on the test decides, and an empty one passes.
    h.promise().ready = [frame, test = std::move(test)] {
        return Clock::Main().FrameCount() > frame && (!test || test());
    };
    h.promise().due = due;
}

WaitCondition NextFrame() {
    // Due at once: the next frame ends it.
    return {nullptr, {WaitDue::On::RealTime, Clock::Main().RealTime()}};
}

WaitCondition WaitSeconds(float seconds) {
    const double due = Clock::Main().Time() + seconds;
    return {[due] { return Clock::Main().Time() >= due; }, {WaitDue::On::GameTime, due}};
}

WaitCondition WaitRealSeconds(float seconds) {
    const double due = Clock::Main().RealTime() + seconds;
    return {[due] { return Clock::Main().RealTime() >= due; }, {WaitDue::On::RealTime, due}};
}

WaitCondition WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

WaitCondition WaitWhile(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

}  // namespace app
