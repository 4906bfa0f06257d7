#pragma once
// Pointers kept in the order they were added, each knowing its place (the member `Slot` of
// the item), so that taking one out costs nothing: it leaves an empty entry, and Compact
// closes all of them in one pass. Removing items one by one from a plain vector is quadratic
// when a whole picture goes at once.
#include <cstddef>
#include <vector>

namespace app {

template <class T, std::size_t T::*Slot>
class SlotList {
  public:
    void Add(T* item) {
        item->*Slot = items_.size();
        items_.push_back(item);
        ++live_;
    }
    /// Leaves an empty entry where the item was; nothing when it is not in the list.
    void Remove(T* item) {
        const std::size_t slot = item->*Slot;
        if (slot >= items_.size() || items_[slot] != item) return;
        items_[slot] = nullptr;
        --live_;
    }
    bool Contains(const T* item) const {
        const std::size_t slot = item->*Slot;
        return slot < items_.size() && items_[slot] == item;
    }
    /// Entries, empty ones included, in order.
    const std::vector<T*>& Entries() const { return items_; }
    std::size_t Live() const { return live_; }
    bool HasHoles() const { return live_ != items_.size(); }
    /// Closes the empty entries, keeping the order.
    void Compact() {
        if (!HasHoles()) return;
        std::size_t j = 0;
        for (T* item : items_)
            if (item) items_[j++] = item;
        items_.resize(j);
        Renumber();
    }
    /// The entries, to reorder in place (no empty ones: Compact first); Renumber after.
    std::vector<T*>& Items() { return items_; }
    /// Tells the entries [from, to) their places again.
    void Renumber(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) items_[i]->*Slot = i;
    }
    void Renumber() { Renumber(0, items_.size()); }

  private:
    std::vector<T*> items_;
    std::size_t live_ = 0;
};

}  // namespace app
