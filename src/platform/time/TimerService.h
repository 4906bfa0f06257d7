#pragma once
// The timer service (frame step 5): an every-frame signal that callers subscribe to, filter and
// take the first of, and one-shot timers on game or real time.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/OwnerEnded.h"
#include "platform/time/Deadlines.h"

namespace app {

class TimerService {
  public:
    using Id = unsigned long long;
    static TimerService& Main();
    TimerService();

    /// Calls `fn` every frame until cancelled (or its owner is gone).
    Id EveryFrame(std::function<void()> fn, const Object* owner = nullptr);
    /// Calls `fn` once, on the first frame on which `filter` holds, then unsubscribes.
    Id FirstFrameWhere(std::function<bool()> filter, std::function<void()> fn,
                       const Object* owner = nullptr);
    /// Calls `fn` once after `seconds` of game time (or real time).
    Id After(float seconds, std::function<void()> fn, bool realTime = false,
             const Object* owner = nullptr);
    void Cancel(Id id);
    void CancelOwner(const Object* owner);
    /// Fires the signal for this frame.
    void Step();
    /// Adds when the timers are next due: a one-shot timer at its time, the others at every frame
    /// that tests them.
    void AddWaits(Deadlines& deadlines) const;
    void Clear();
    size_t Count() const;

  private:
    struct Sub {
        Id id;
        std::function<bool()> filter;  // empty: every frame
        std::function<void()> fn;
        bool once;
        const Object* ownerKey;
        std::shared_ptr<bool> ownerLife;
        bool cancelled = false;
        WaitDue due;
    };
    Id Add(Sub sub);
    std::vector<Sub> subs_;
    Id next_ = 1;
    OwnerEnded::Subscription ownerEnded_;
};

}  // namespace app
