/*
 * Supplies a current time based on a time server instead of the device clock. A successful query
 * stores a pair, the network time and the device time at that moment, and GetCurrentTime adds the
 * device time elapsed since then to the network time. GetDay and IsHoliday build on that result.
 * When no server answers, the device clock stands in. The locker guards only the creation of the
 * single instance.
 */
#include "online/NetworkTime.h"

#include <stdexcept>
#include <vector>

#include "online/SntpQuery.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace app {

std::atomic<NetworkTime*> NetworkTime::instance{nullptr};
std::mutex NetworkTime::locker;
DateTime NetworkTime::InsteadLocalTime;

NetworkTime& NetworkTime::GetInstance() {
    // The acquire pairs with the release below, so a thread that sees the pointer also sees the
    // finished object.
    if (NetworkTime* made = instance.load(std::memory_order_acquire)) return *made;
    std::lock_guard lock(locker);
    // Tested again because another thread may have created the instance while this one waited for
    // the lock.
    if (!instance.load(std::memory_order_relaxed))
        instance.store(new NetworkTime(), std::memory_order_release);
    return *instance.load(std::memory_order_relaxed);
}

NetworkTime::NetworkTime()
    : TIME_SERVER_URL(Settings::GetString("time_server_url", "0.pool.ntp.org")),
      TIME_SERVER_URL2(Settings::GetString("time_server_url2", "1.pool.ntp.org")),
      timeServerPort(Settings::GetInt("time_server_port", 123)) {}

void NetworkTime::InitTime() {
    Log::Info("InitTime");
    InitNetWorkTime(TIME_SERVER_URL);
}

DateTime NetworkTime::InitNetWorkTime(const std::string& url) {
    // The primary falls back on the second server; the same name is asked only once.
    std::vector<std::string> servers{url};
    if (url == TIME_SERVER_URL && TIME_SERVER_URL2 != url) servers.push_back(TIME_SERVER_URL2);
    const DateTime epoch = DateTime::FromParts(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    std::string error;
    for (const std::string& server : servers) {
        try {
            // Taken anew for each server, since a failed first query may have used up time.
            const auto nearMs = static_cast<std::uint64_t>((DateTime::UtcNow() - epoch).count() /
                                                           DateTime::kTicksPerMillisecond);
            const std::uint64_t ms =
                QuerySntpMilliseconds(server, timeServerPort, kReceiveTimeoutMs, nearMs);
            initNetWorkTime = epoch.AddMilliseconds(static_cast<std::int64_t>(ms)).ToLocalTime();
            // Read directly after the answer so that both halves of the pair describe the same
            // moment; any delay between them would stay in every later result.
            initLocalTime = DateTime::Now();
            Log::Info(initNetWorkTime.ToString());
            isInitNetworkTime = true;
            Log::Info("网络时间初始化成功" + server);
            // A time from the fallback is kept as the base; the caller gets the local clock.
            return server == url ? initNetWorkTime : DateTime::Now();
        } catch (const std::exception& e) {
            // Only the last server's error survives to be logged.
            error = e.what();
        }
    }
    Log::Info(error);
    InsteadLocalTime = DateTime::UtcNow();
    const DateTime local = InsteadLocalTime.ToLocalTime();
    // An earlier base stays whole: its network time without its local time would be wrong.
    if (!isInitNetworkTime) initNetWorkTime = local;
    return local;
}

DateTime NetworkTime::GetCurrentTime() {
    // If the network said 12:00 when the device said 12:05, a device time of 12:15 gives 12:10.
    if (isInitNetworkTime) return initNetWorkTime + (DateTime::Now() - initLocalTime);
    // This call still returns the device clock even if the query succeeds; the next one uses the
    // base. After a failure, each call queries again.
    InitTime();
    return DateTime::Now();
}

DateTime NetworkTime::GetDay(int day) {
    return GetCurrentTime().AddDays(day).Date();
}

void NetworkTime::InitHolidayData() {}

bool NetworkTime::IsHoliday() {
    const DateTime now = GetCurrentTime();
    // Packs the date into one decimal key: 10 October 2024 becomes 20241010.
    const int number = now.Year() * 10000 + now.Month() * 100 + now.Day();
    Log::Info(std::to_string(number));
    const auto it = holidyMap.find(number);
    // A date without an entry counts as no holiday.
    if (it == holidyMap.end()) {
        Log::Info("节假日表找不到" + std::to_string(number));
        return false;
    }
    Log::Info(std::string("今天是节假日") + (it->second ? "True" : "False"));
    return it->second;
}

}  // namespace app
