#pragma once
// Sends a redeem code that the player typed to the presence server and hands the answer to
// the caller unchanged; what a code grants is the caller's business. "Error" and "No Data"
// (exactly so) are the server's two failure answers.
#include <functional>
#include <string>

#include "online/DateTime.h"
#include "online/PresenceServer.h"
#include "platform/scene/Component.h"

namespace app {

class CheckPromocode : public Component {
  public:
    static inline Handle<CheckPromocode> Instance;

    std::string appId = FileTimeText(DateTime::UtcNow());
    std::string url = PresenceUrl();
    bool isTest = false;
    std::string testUrl = PresenceTestUrl();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Starts one query; either callback may be empty. Queries may overlap. Without a server
    /// address onError is called at once.
    void Check(const std::string& code, std::function<void(const std::string&)> onGetData,
               std::function<void()> onError);

  private:
    Task RunCheck(std::string code, std::function<void(const std::string&)> onGetData,
                  std::function<void()> onError);
};

}  // namespace app
