/*
 * Holds the single message manager and passes triggers to its receivers. The manager sits in a
 * static slot that GetOrCreate fills and the runtime's shutdown empties. Receivers are kept as
 * handles, so one destroyed without unregistering is skipped and later swept out.
 */
#include "platform/messages/GlobalMessageManager.h"

#include <algorithm>
#include <memory>

#include "platform/messages/MessageReceiver.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {

namespace {

std::unique_ptr<GlobalMessageManager>& Slot() {
    static std::unique_ptr<GlobalMessageManager> manager;
    return manager;
}

// The manager lives for one run of the runtime, like the scenes its receivers belong to.
class MessageServiceSystem : public RuntimeSystem {
  public:
    void OnShutdown() override { GlobalMessageManager::Reset(); }
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<MessageServiceSystem>();

}  // namespace

// Never creates the manager, so callers must handle null.
GlobalMessageManager* GlobalMessageManager::Instance() {
    return Slot().get();
}

GlobalMessageManager& GlobalMessageManager::GetOrCreate() {
    if (!Slot()) Slot() = std::make_unique<GlobalMessageManager>();
    return *Slot();
}

void GlobalMessageManager::Reset() {
    Slot().reset();
}

void GlobalMessageManager::Register(MessageReceiver* receiver) {
    if (!receiver) return;
    if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end())
        receivers_.emplace_back(receiver);
}

void GlobalMessageManager::Unregister(MessageReceiver* receiver) {
    // Also sweeps out handles whose receiver is already gone.
    std::erase_if(receivers_,
                  [receiver](const Handle<MessageReceiver>& h) { return !h || h == receiver; });
}

void GlobalMessageManager::Send(std::string_view trigger) {
    // Works on a copy because a callback may register or unregister receivers and so change the
    // list. One destroyed during the send gives a null handle and is skipped; one that only
    // unregisters still gets this trigger.
    const auto receivers = receivers_;
    for (const auto& h : receivers)
        if (MessageReceiver* r = h.Get()) r->Receive(trigger);
    std::erase_if(receivers_, [](const Handle<MessageReceiver>& h) { return !h; });
}

// Counts living receivers only; dead handles may stay listed until the next Send or Unregister.
size_t GlobalMessageManager::ReceiverCount() const {
    return static_cast<size_t>(
        std::count_if(receivers_.begin(), receivers_.end(),
                      [](const Handle<MessageReceiver>& h) { return bool(h); }));
}

}  // namespace app
