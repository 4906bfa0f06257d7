#pragma once
// Registers this device as an online player of the application with the presence server, at
// the period that the server dictates, and reads back how many players are online. The
// player id is kept in Preferences so that it survives restarts.
#include <string>

#include "online/DateTime.h"
#include "online/PresenceServer.h"
#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace app {

class GetOnlinePlayerCount : public Component {
  public:
    static constexpr const char* kPlayerIdKey = "GetOnlinePlayerCount_PlayerId";
    static inline Handle<GetOnlinePlayerCount> Instance;

    int onlinePlayerCount = 0;
    /// The application's id on the server; at start it becomes product name + "-" + appId.
    std::string appId = FileTimeText(DateTime::UtcNow());
    std::string playerId;
    std::string url = PresenceUrl();
    /// The registration period in seconds, as the server sent it.
    int refreshSeconds = 0;
    /// Raised after every count cycle.
    EventList<> onGetData;
    /// Raised when the period or the count is not a number, and when a registration fails.
    EventList<> onGetDataError;
    bool isTest = false;
    std::string testUrl = PresenceTestUrl();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Stops both loops for good; onlinePlayerCount keeps its last value.
    void Stop();

  private:
    Task GetRefreshTime();
    Task GetPlayerCountRepeat();
};

}  // namespace app
