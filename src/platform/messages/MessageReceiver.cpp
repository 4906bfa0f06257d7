/*
 * Connects a component's trigger bindings to the message manager: Start registers it, Receive runs
 * the matching lists, OnDestroy takes it out.
 */
#include "platform/messages/MessageReceiver.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/messages/GlobalMessageManager.h"

namespace app {

RUNTIME_COMPONENT(MessageReceiver) {
    t.Field("bindings", &MessageReceiver::bindings);
}

// The reference points into `bindings`, so fill the list before adding another binding.
EventList<>& MessageReceiver::Bind(std::string trigger) {
    bindings.push_back({std::move(trigger), {}});
    return bindings.back().callbacks;
}

// The size is read anew each pass, so a matching binding added by a callback still runs in this
// call.
void MessageReceiver::Receive(std::string_view trigger) {
    // By index and on a copy: a callback may add bindings, which moves the lists.
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].trigger == trigger) {
            const EventList<> list = bindings[i].callbacks;
            list.Invoke();
        }
}

void MessageReceiver::Start() {
    GlobalMessageManager::GetOrCreate().Register(this);
}

void MessageReceiver::OnDestroy() {
    // Uses Instance so that a receiver destroyed after the shutdown does not create a new manager.
    if (GlobalMessageManager* manager = GlobalMessageManager::Instance()) manager->Unregister(this);
}

}  // namespace app
