/*
 * Turns Left and Right key presses into the actions registered for the screen being shown. Set,
 * Clear and the lookup share one list in registration order, with at most one entry per node; the
 * lookup and Clear also drop entries whose handle has gone empty.
 */
#include "platform/runtime/PagingKeys.h"

#include <algorithm>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

struct Entry {
    Handle<Node> node;
    PagingKeys::Action previous, next;
};

std::vector<Entry>& Entries() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* entries = new std::vector<Entry>;
    return *entries;
}

const Entry* Shown() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.node; });
    const auto& entries = Entries();
    // Set appends, so searching from the back meets the newest first: with A, B and C registered
    // and C inactive, B is returned.
    const auto shown = std::find_if(entries.rbegin(), entries.rend(),
                                    [](const Entry& e) { return e.node->ActiveInHierarchy(); });
    return shown == entries.rend() ? nullptr : &*shown;
}

bool Run(PagingKeys::Action Entry::*which) {
    const Entry* shown = Shown();
    if (!shown) return false;
    // The action may set or clear registrations, so it runs from a copy.
    const PagingKeys::Action action = shown->*which;
    // An empty action does nothing yet still counts as handled, so older registrations are not
    // tried.
    if (action) action();
    return true;
}

class PagingKeySystem : public RuntimeSystem {
  public:
    void OnEvent(const SDL_Event& e) override {
        // Key repeats pass too, so holding an arrow keeps paging.
        if (e.type != SDL_KEYDOWN) return;
        if (e.key.keysym.sym == SDLK_LEFT) PagingKeys::Previous();
        if (e.key.keysym.sym == SDLK_RIGHT) PagingKeys::Next();
    }
    void OnShutdown() override { Entries().clear(); }
};
const bool registered = RuntimeSystems::Register<PagingKeySystem>();

}  // namespace

void PagingKeys::Set(Node& shownBy, Action previous, Action next) {
    // Setting a node again moves it to the back, which makes it the newest.
    Clear(shownBy);
    Entries().push_back({Handle<Node>(&shownBy), std::move(previous), std::move(next)});
}

void PagingKeys::Clear(Node& shownBy) {
    std::erase_if(Entries(), [&](const Entry& e) { return !e.node || e.node.Get() == &shownBy; });
}

bool PagingKeys::Previous() {
    return Run(&Entry::previous);
}

bool PagingKeys::Next() {
    return Run(&Entry::next);
}

}  // namespace app
