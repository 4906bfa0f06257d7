/*
 * Runs callbacks from one list of subscriptions, tested in order once per Step. The public ways to
 * subscribe differ in their filter and in whether they fire once, and all pass through Add.
 * Cancelling just marks an entry, and Step erases the marked ones after its loop, so callbacks may
 * subscribe and cancel while it runs.
 */
#include "platform/time/TimerService.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace app {

TimerService& TimerService::Main() {
    static TimerService service;
    return service;
}

TimerService::TimerService()
    : ownerEnded_(OwnerEnded::Subscribe([this](const Object* owner) { CancelOwner(owner); })) {}

TimerService::Id TimerService::Add(Sub sub) {
    sub.id = next_++;
    // Keeps the owner's life flag, so Step can tell that the owner is gone without touching the
    // owner itself.
    if (sub.ownerKey) sub.ownerLife = sub.ownerKey->Life();
    subs_.push_back(std::move(sub));
    return subs_.back().id;
}

TimerService::Id TimerService::EveryFrame(std::function<void()> fn, const Object* owner) {
    return Add({0, nullptr, std::move(fn), false, owner});
}

TimerService::Id TimerService::FirstFrameWhere(std::function<bool()> filter,
                                               std::function<void()> fn, const Object* owner) {
    return Add({0, std::move(filter), std::move(fn), true, owner});
}

TimerService::Id TimerService::After(float seconds, std::function<void()> fn, bool realTime,
                                     const Object* owner) {
    const Clock& c = Clock::Main();
    // The due time is fixed here, so a game-time timer waits longer while game time runs slowly.
    const double due = (realTime ? c.RealTime() : c.Time()) + seconds;
    auto filter = [due, realTime] {
        const Clock& k = Clock::Main();
        return (realTime ? k.RealTime() : k.Time()) >= due;
    };
    Sub sub{0, filter, std::move(fn), true, owner};
    // Lets AddWaits report a known time; the other subscriptions keep the default, a wait on a
    // condition.
    sub.due = {realTime ? WaitDue::On::RealTime : WaitDue::On::GameTime, due};
    return Add(std::move(sub));
}

void TimerService::Cancel(Id id) {
    for (auto& s : subs_)
        if (s.id == id) s.cancelled = true;
}

void TimerService::CancelOwner(const Object* owner) {
    for (auto& s : subs_)
        if (s.ownerKey == owner) s.cancelled = true;
}

void TimerService::Step() {
    // Subscriptions made while firing wait for the next frame.
    const size_t n = subs_.size();
    for (size_t i = 0; i < n; ++i) {
        if (subs_[i].cancelled) continue;
        if (subs_[i].ownerKey && !(subs_[i].ownerLife && *subs_[i].ownerLife)) {
            subs_[i].cancelled = true;
            continue;
        }
        if (subs_[i].filter && !subs_[i].filter()) continue;
        // Marked before the call, so Count no longer includes it when asked from the callback.
        if (subs_[i].once) subs_[i].cancelled = true;
        auto fn = subs_[i].fn;  // the callback may subscribe and move the vector
        fn();
    }
    std::erase_if(subs_, [](const Sub& s) { return s.cancelled; });
}

// One every-frame subscription is enough to set `conditions`, whatever the timers' times are.
void TimerService::AddWaits(Deadlines& deadlines) const {
    for (const Sub& s : subs_)
        if (!s.cancelled) deadlines.Add(s.due);
}

void TimerService::Clear() {
    subs_.clear();
}

// Leaves out entries cancelled but not yet erased by Step.
size_t TimerService::Count() const {
    return static_cast<size_t>(
        std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) { return !s.cancelled; }));
}

}  // namespace app
