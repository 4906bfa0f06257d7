/*
 * Keeps a player registered with the presence server through two tasks that run one after the
 * other. Start settles the address, the application id and the player id, then launches
 * GetRefreshTime, which asks until the server answers with a number. That number goes into
 * refreshSeconds, and GetPlayerCountRepeat takes over, registering and reading the count in turn.
 * Results reach other code through the public fields and the two events.
 */
#include "online/GetOnlinePlayerCount.h"

#include "online/IntText.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Preferences.h"

namespace app {

RUNTIME_COMPONENT(GetOnlinePlayerCount) {
    t.Field("appId", &GetOnlinePlayerCount::appId);
    t.Field("isTest", &GetOnlinePlayerCount::isTest);
    t.Field("onGetData", &GetOnlinePlayerCount::onGetData);
    t.Field("onGetDataError", &GetOnlinePlayerCount::onGetDataError);
}

void GetOnlinePlayerCount::Awake() {
    Instance = this;
}

void GetOnlinePlayerCount::OnDestroy() {
    // The test keeps an older component from clearing the handle after a newer one has taken it
    // over.
    if (Instance == this) Instance.Reset();
}

void GetOnlinePlayerCount::Start() {
    // The switch precedes the empty test, so an empty test address also turns the feature off.
    if (isTest) url = testUrl;
    if (url.empty()) {
        Log::Info("presence_url is not set; the online player count stays off");
        return;
    }
    // Changes the field in place, so a second run of Start would add the prefix again.
    appId = std::string(kProductName) + "-" + appId;
    // A stored id wins over one set in the field; a new one is made from the clock only when both
    // are missing.
    if (Preferences::HasKey(kPlayerIdKey)) {
        playerId = Preferences::GetString(kPlayerIdKey);
    } else if (TrimSpaces(playerId).empty()) {
        playerId = FileTimeText(DateTime::UtcNow());
    }
    Preferences::SetString(kPlayerIdKey, playerId);
    StartTask("GetRefreshTime", GetRefreshTime());
}

void GetOnlinePlayerCount::Stop() {
    // These names must match the ones given to StartTask.
    StopTask("GetRefreshTime");
    StopTask("GetPlayerCountRepeat");
}

Task GetOnlinePlayerCount::GetRefreshTime() {
    for (;;) {
        if (refreshSeconds > 0) co_return;
        auto request =
            HttpRequest::Get(url + "/PlayerCount/RefreshTime/" + HttpClient::Escape(appId));
        co_await request->Send();
        // A failed request is only logged, without onGetDataError, and is tried again after the
        // wait.
        if (!request->Succeeded()) {
            Log::Info("Error: " + request->Error());
        } else if (const auto seconds = ParseInt32(request->Body())) {
            refreshSeconds = *seconds;
            Log::Info("获取到刷新时间: " + std::to_string(*seconds));
            StartTask("GetPlayerCountRepeat", GetPlayerCountRepeat());
            co_return;
        } else {
            refreshSeconds = 0;
            Log::Info("获取刷新时间错误");
            onGetDataError.Invoke();
        }
        co_await WaitSeconds(60);
    }
}

Task GetOnlinePlayerCount::GetPlayerCountRepeat() {
    // A period of 100 seconds gives a wait of 85, leaving a margin before the period ends. It is
    // computed once, so later changes to refreshSeconds do not alter a running loop.
    const float wait = static_cast<float>(refreshSeconds * 0.85);
    for (;;) {
        auto add = HttpRequest::Get(url + "/PlayerCount/Add/" + HttpClient::Escape(appId) + "/" +
                                    HttpClient::Escape(playerId));
        co_await add->Send();
        if (!add->Succeeded()) {
            Log::Info("Error: " + add->Error());
            onGetDataError.Invoke();
        } else {
            Log::Info("玩家登记成功");
            auto count =
                HttpRequest::Get(url + "/PlayerCount/GetCount/" + HttpClient::Escape(appId));
            co_await count->Send();
            if (!count->Succeeded()) {
                // A failed request keeps the previous count, while an unreadable answer resets it
                // to 0.
                Log::Info("Error: " + count->Error());
            } else if (const auto players = ParseInt32(count->Body())) {
                onlinePlayerCount = *players;
                Log::Info("获取在线玩家数: " + std::to_string(*players));
            } else {
                onlinePlayerCount = 0;
                Log::Info("获取在线玩家数错误");
                onGetDataError.Invoke();
            }
            // Also raised when the count request failed, but not after a failed registration.
            onGetData.Invoke();
        }
        co_await WaitRealSeconds(wait);
    }
}

}  // namespace app
