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
    entries_.push_back({id, look, bounds});
}

namespace {

using Entry = DrawList::Entry;

bool Same(const Entry& a, const Entry& b) {
    return a.look == b.look && SDL_RectEquals(&a.bounds, &b.bounds);
}

// Marks in `kept` the longest run of `order` (not necessarily adjacent) that increases: the
// entries whose order among themselves stayed, when `order` holds their places last frame.
void LongestIncreasing(const std::vector<size_t>& order, std::vector<bool>& kept) {
    kept.assign(order.size(), false);
    std::vector<size_t> ends;  // ends[k]: the entry ending the best run of length k + 1
    std::vector<size_t> before(order.size(), static_cast<size_t>(-1));
    for (size_t i = 0; i < order.size(); ++i) {
        const auto at = std::lower_bound(ends.begin(), ends.end(), order[i],
                                         [&](size_t e, size_t v) { return order[e] < v; });
        if (at != ends.begin()) before[i] = *(at - 1);
        if (at == ends.end())
            ends.push_back(i);
        else
            *at = i;
    }
    for (size_t i = ends.empty() ? static_cast<size_t>(-1) : ends.back();
         i != static_cast<size_t>(-1); i = before[i])
        kept[i] = true;
}

// Calls `matched(entry, old or null, moved)` for each of the first `n` entries of `now` and
// `gone(old)` for each of the first `m` of `old` that has no match. `moved` is set for the
// fewest unchanged entries that account, with the changed ones, for every change of order
// between the two lists: any two entries drawn the other way round now include a changed or
// a moved one.
template <class Entries, class Matched, class Gone>
void Match(Entries& now, const std::vector<Entry>& old, size_t n, size_t m, Matched matched,
           Gone gone) {
    n = std::min(n, now.size());
    m = std::min(m, old.size());
    // Most frames change a few entries in place, or move one to another place in the order:
    // walk both lists side by side from either end while they hold the same things, and match
    // what is left between by id.
    size_t i = 0;
    for (; i < n && i < m && now[i].id == old[i].id; ++i) matched(now[i], &old[i], false);
    for (; n > i && m > i && now[n - 1].id == old[m - 1].id; --n, --m)
        matched(now[n - 1], &old[m - 1], false);
    if (i == n && i == m) return;
    std::unordered_map<std::uint64_t, size_t> left;
    left.reserve(m - i);
    for (size_t k = i; k < m; ++k) left.emplace(old[k].id, k);
    // Of the entries found unchanged in `old` (and where), the fewest that explain the new
    // order count as moved; a changed one is drawn again anyway.
    std::vector<size_t> found, places;
    for (size_t k = i; k < n; ++k) {
        const auto it = left.find(now[k].id);
        if (it == left.end()) {
            matched(now[k], nullptr, false);
            continue;
        }
        if (Same(now[k], old[it->second])) {
            found.push_back(k);
            places.push_back(it->second);
        } else {
            matched(now[k], &old[it->second], false);
        }
        left.erase(it);
    }
    std::vector<bool> kept;
    LongestIncreasing(places, kept);
    for (size_t f = 0; f < found.size(); ++f) matched(now[found[f]], &old[places[f]], !kept[f]);
    for (const auto& [id, k] : left) gone(old[k]);
}

}  // namespace

void DrawList::Compare(const DrawList& before, DamageRegion& damage, size_t count,
                       size_t beforeCount) const {
    Match(
        entries_, before.entries_, count, beforeCount,
        [&](const Entry& now, const Entry* old, bool moved) {
            if (old && !moved && Same(now, *old)) return;
            if (old) damage.Add(old->bounds);
            damage.Add(now.bounds);
        },
        [&](const Entry& old) { damage.Add(old.bounds); });
}

void DrawList::CountRuns(const DrawList& before) {
    Match(
        entries_, before.entries_, kAll, kAll,
        [](Entry& now, const Entry* old, bool moved) {
            now.run = !old ? 1 : !moved && Same(now, *old) ? 0 : old->run + 1;
        },
        [](const Entry&) {});
}

}  // namespace app
