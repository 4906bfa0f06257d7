/*
 * Start launches one endless task that waits, reads the network time and compares the device clock
 * with it.
 */
#include "online/CheckNetTime.h"

#include <chrono>

#include "online/NetworkTime.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

RUNTIME_COMPONENT(CheckNetTime) {
    t.Field("onCheatTime", &CheckNetTime::onCheatTime);
    t.Field("checkInterval", &CheckNetTime::checkInterval);
}

void CheckNetTime::Start() {
    StartTask("CheckTime", CheckTime());
}

Task CheckNetTime::CheckTime() {
    NetworkTime::GetInstance().InitTime();
    const float interval = checkInterval;
    for (;;) {
        co_await WaitSeconds(interval);
        netTime = NetworkTime::GetInstance().GetCurrentTime();
        const TimeSpan ahead = DateTime::Now() - netTime;
        Log::Info(ToString(ahead));
        // Exactly 10 minutes ahead is still accepted. The event is raised again at each check
        // while the clock stays further ahead.
        if (ahead > std::chrono::minutes(10)) onCheatTime.Invoke();
    }
}

}  // namespace app
