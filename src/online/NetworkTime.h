#pragma once
// Network time: asks an SNTP (version 3) time server for the time once, then runs it on from
// the device clock, so callers can ask for today's date, a date some days away or whether
// today is a holiday without trusting the device clock. The query blocks its caller (up to
// 5 s per server). Servers are the settings "time_server_url" and "time_server_url2" (each
// distinct one is asked once) and the port "time_server_port" (123). Replies that are not a
// server's, kiss-of-death replies and replies without a transmit time count as no answer.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "online/DateTime.h"

namespace app {

class NetworkTime {
  public:
    static NetworkTime& GetInstance();
    /// A separate client with the servers of the settings (the game uses GetInstance).
    NetworkTime();

    /// Obtains the network time from the primary server, falling back to the second.
    void InitTime();
    /// The network time from `url` when it answers; otherwise the local clock now.
    DateTime InitNetWorkTime(const std::string& url);
    /// The network time now as local wall-clock time (the local clock while none was obtained,
    /// after a new attempt).
    DateTime GetCurrentTime();
    /// Midnight at the start of the date `day` days from the current network date.
    DateTime GetDay(int day);
    void InitHolidayData();
    bool IsHoliday();

    std::string TIME_SERVER_URL;
    std::string TIME_SERVER_URL2;
    int timeServerPort = 123;
    DateTime initLocalTime;
    DateTime initNetWorkTime;
    bool isInitNetworkTime = false;
    /// The device's UTC clock at the last attempt that failed on every server.
    static DateTime InsteadLocalTime;

    static constexpr int kReceiveTimeoutMs = 5000;

  private:
    static std::atomic<NetworkTime*> instance;
    static std::mutex locker;
    std::map<int, bool> holidyMap;  // date number year * 10000 + month * 100 + day -> holiday
};

}  // namespace app
