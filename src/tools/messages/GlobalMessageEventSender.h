#pragma once
// Lets scene content broadcast a trigger text to every message receiver of the app, for
// example from a button's click list:
//   {"node": "Canvas/Menu", "component": "GlobalMessageEventSender",
//    "method": "GlobalMessage", "arg": "OpenShop"}
#include <string>

#include "platform/scene/Component.h"

namespace app {

class GlobalMessageEventSender : public Component {
  public:
    /// Sends `trigger` to all receivers, or logs that the message manager is missing.
    void GlobalMessage(const std::string& trigger);
};

}  // namespace app
