#include "platform/render/DrawList.h"

#include <bit>
#include <unordered_map>

namespace app {

LookHash& LookHash::Add(std::uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
    return *this;
}

LookHash& LookHash::Add(float v) {
    return Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)));
}

LookHash& LookHash::Add(const void* p) {
    return Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
}

void DrawList::Add(std::uint64_t id, std::uint64_t look, const SDL_Rect& bounds) {
    const std::uint64_t before = entries_.empty() ? 0 : entries_.back().id;
    entries_.push_back({id, LookHash().Add(look).Add(before).Value(), bounds});
}

void DrawList::Compare(const DrawList& before, DamageRegion& damage) const {
    const auto& now = entries_;
    const auto& old = before.entries_;
    const auto same = [](const Entry& a, const Entry& b) {
        return a.look == b.look && a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y &&
               a.bounds.w == b.bounds.w && a.bounds.h == b.bounds.h;
    };
    // Most frames change a few entries in place: walk both lists side by side while they
    // hold the same things, and match the rest by id.
    size_t i = 0;
    while (i < now.size() && i < old.size() && now[i].id == old[i].id) {
        if (!same(now[i], old[i])) {
            damage.Add(old[i].bounds);
            damage.Add(now[i].bounds);
        }
        ++i;
    }
    if (i == now.size() && i == old.size()) return;
    std::unordered_map<std::uint64_t, const Entry*> left;
    left.reserve(old.size() - i);
    for (size_t k = i; k < old.size(); ++k) left.emplace(old[k].id, &old[k]);
    for (size_t k = i; k < now.size(); ++k) {
        const auto it = left.find(now[k].id);
        if (it == left.end()) {
            damage.Add(now[k].bounds);
            continue;
        }
        if (!same(now[k], *it->second)) {
            damage.Add(it->second->bounds);
            damage.Add(now[k].bounds);
        }
        left.erase(it);
    }
    for (const auto& [id, entry] : left) damage.Add(entry->bounds);
}

}  // namespace app
