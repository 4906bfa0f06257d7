/*
 * Makes GlobalMessage callable by name from scene content and passes its trigger on to the message
 * manager, or writes a log line when there is none.
 */
#include "tools/messages/GlobalMessageEventSender.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/messages/GlobalMessageManager.h"

namespace app {

RUNTIME_COMPONENT(GlobalMessageEventSender) {
    t.Method("GlobalMessage", &GlobalMessageEventSender::GlobalMessage);
}

void GlobalMessageEventSender::GlobalMessage(const std::string& trigger) {
    // The manager is asked for at each call instead of being stored.
    if (GlobalMessageManager* manager = GlobalMessageManager::Instance()) {
        manager->Send(trigger);
        return;
    }
    Log::Info("'" + std::string(GlobalMessageManager::kName) +
              "' is missing. This shouldn't happen, if one receiver was or is within the game.");
}

}  // namespace app
