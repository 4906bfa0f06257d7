#include "platform/core/OwnerEnded.h"

#include <utility>
#include <vector>

namespace app {
namespace {

struct Entry {
    unsigned long long id;
    OwnerEnded::Listener listener;
};

// Made on the first subscription, so it outlives every subscriber that is a static too.
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

unsigned long long nextId = 1;

}  // namespace

OwnerEnded::Subscription::Subscription(Subscription&& o) noexcept : id_(std::exchange(o.id_, 0)) {}

// The listener this one held ends with `o`.
OwnerEnded::Subscription& OwnerEnded::Subscription::operator=(Subscription&& o) noexcept {
    std::swap(id_, o.id_);
    return *this;
}

OwnerEnded::Subscription::~Subscription() {
    if (id_ == 0) return;
    std::erase_if(Listeners(), [id = id_](const Entry& e) { return e.id == id; });
    id_ = 0;
}

OwnerEnded::Subscription OwnerEnded::Subscribe(Listener listener) {
    const unsigned long long id = nextId++;
    Listeners().push_back({id, std::move(listener)});
    return Subscription(id);
}

void OwnerEnded::Raise(const Object* owner) {
    // A listener may subscribe another one meanwhile: index, and copy the one being called.
    auto& listeners = Listeners();
    for (size_t i = 0; i < listeners.size(); ++i) {
        auto listener = listeners[i].listener;
        listener(owner);
    }
}

}  // namespace app
