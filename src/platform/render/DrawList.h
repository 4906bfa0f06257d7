#pragma once
// What a renderer drew in its last frame, one entry per drawn thing in draw order: who it is,
// a number for everything its pixels depend on (its look) and where they fall on the screen.
// Comparing this frame's list with the last one gives the rectangles that changed: a thing
// added, removed, moved, restyled or drawn in another place in the order damages where it was
// and where it is. Of the things whose order changed, only the fewest that explain it count
// as moved (a dragged picture passing others in the order damages its own places, not
// theirs): two things drawn the other way round differ only where they overlap, which lies
// within the places of either.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/runtime/DamageRegion.h"

namespace app {

/// Mixes numbers into one (for looks).
class LookHash {
  public:
    LookHash& Add(std::uint64_t v);
    LookHash& Add(float v);
    LookHash& Add(double v) { return Add(static_cast<float>(v)); }
    LookHash& Add(const void* p);
    std::uint64_t Value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

class DrawList {
  public:
    struct Entry {
        std::uint64_t id;
        std::uint64_t look;
        SDL_Rect bounds;
        int run = 0;  ///< frames in a row it changed, this one included (see CountRuns)
    };
    static constexpr size_t kAll = static_cast<size_t>(-1);

    void Clear() { entries_.clear(); }
    void Add(std::uint64_t id, std::uint64_t look, const SDL_Rect& bounds);
    const std::vector<Entry>& Entries() const { return entries_; }
    /// Adds to `damage` every place where the first `count` entries of this list and the first
    /// `beforeCount` of `before` draw differently.
    void Compare(const DrawList& before, DamageRegion& damage, size_t count = kAll,
                 size_t beforeCount = kAll) const;
    /// Sets each entry's run from `before`, the list of the frame before.
    void CountRuns(const DrawList& before);

  private:
    std::vector<Entry> entries_;
};

}  // namespace app
