#include "platform/runtime/BackCommand.h"

#include <algorithm>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

struct Entry {
    Handle<Node> node;
    BackCommand::Action action;
};

std::vector<Entry>& Entries() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* entries = new std::vector<Entry>;
    return *entries;
}

void DropDestroyed() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.node; });
}

}  // namespace

void BackCommand::Set(Node& shownBy, Action action) {
    Clear(shownBy);
    Entries().push_back({Handle<Node>(&shownBy), std::move(action)});
}

void BackCommand::Clear(Node& shownBy) {
    DropDestroyed();
    std::erase_if(Entries(), [&](const Entry& e) { return e.node.Get() == &shownBy; });
}

bool BackCommand::Invoke() {
    DropDestroyed();
    const auto& entries = Entries();
    const auto shown = std::find_if(entries.rbegin(), entries.rend(),
                                    [](const Entry& e) { return e.node->ActiveInHierarchy(); });
    if (shown == entries.rend()) return false;
    // The action may set or clear registrations, so it runs from a copy.
    const Action action = shown->action;
    if (action) action();
    return true;
}

void BackCommand::ClearAll() {
    Entries().clear();
}

}  // namespace app
