#include "platform/render/DrawList.h"

#include <algorithm>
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

namespace {

using Entry = DrawList::Entry;

bool Same(const Entry& a, const Entry& b) {
    return a.look == b.look && SDL_RectEquals(&a.bounds, &b.bounds);
}

// Calls `matched(entry, old or null)` for each of the first `n` entries of `now` and
// `gone(old)` for each of the first `m` of `old` that has no match.
template <class Entries, class Matched, class Gone>
void Match(Entries& now, const std::vector<Entry>& old, size_t n, size_t m, Matched matched,
           Gone gone) {
    n = std::min(n, now.size());
    m = std::min(m, old.size());
    // Most frames change a few entries in place: walk both lists side by side while they
    // hold the same things, and match the rest by id.
    size_t i = 0;
    for (; i < n && i < m && now[i].id == old[i].id; ++i) matched(now[i], &old[i]);
    if (i == n && i == m) return;
    std::unordered_map<std::uint64_t, const Entry*> left;
    left.reserve(m - std::min(i, m));
    for (size_t k = i; k < m; ++k) left.emplace(old[k].id, &old[k]);
    for (size_t k = i; k < n; ++k) {
        const auto it = left.find(now[k].id);
        matched(now[k], it == left.end() ? nullptr : it->second);
        if (it != left.end()) left.erase(it);
    }
    for (const auto& [id, entry] : left) gone(*entry);
}

}  // namespace

void DrawList::Compare(const DrawList& before, DamageRegion& damage, size_t count,
                       size_t beforeCount) const {
    Match(
        entries_, before.entries_, count, beforeCount,
        [&](const Entry& now, const Entry* old) {
            if (old && Same(now, *old)) return;
            if (old) damage.Add(old->bounds);
            damage.Add(now.bounds);
        },
        [&](const Entry& old) { damage.Add(old.bounds); });
}

void DrawList::CountRuns(const DrawList& before) {
    Match(
        entries_, before.entries_, kAll, kAll,
        [](Entry& now, const Entry* old) {
            now.run = !old ? 1 : Same(now, *old) ? 0 : old->run + 1;
        },
        [](const Entry&) {});
}

}  // namespace app
