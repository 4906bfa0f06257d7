#pragma once
// The app-wide message service: one manager, made when the first receiver starts and gone
// when the runtime shuts down, passes a trigger text to every registered receiver in the
// order they registered.
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace app {

class MessageReceiver;

class GlobalMessageManager {
  public:
    /// The name the log shows for the manager.
    static constexpr std::string_view kName = "GlobalMessageManager";

    /// The manager, or null while no receiver has started.
    static GlobalMessageManager* Instance();
    static GlobalMessageManager& GetOrCreate();
    /// Drops the manager and its registrations (runtime shutdown).
    static void Reset();

    /// Registering twice keeps the first place.
    void Register(MessageReceiver* receiver);
    void Unregister(MessageReceiver* receiver);
    /// Calls every registered receiver with `trigger`; receivers that register or leave
    /// while it runs take part from the next send.
    void Send(std::string_view trigger);
    size_t ReceiverCount() const;

  private:
    std::vector<Handle<MessageReceiver>> receivers_;
};

}  // namespace app
