#pragma once
// A list of callbacks that can each be removed again by the id Add gave; a callback may remove
// itself (or add others) while the list runs.
#include <functional>
#include <vector>

namespace app {

class CaptureCallbacks {
  public:
    using Id = unsigned long long;
    Id Add(std::function<void()> callback) {
        entries_.push_back({++next_, std::move(callback)});
        return next_;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    size_t Count() const { return entries_.size(); }
    /// Runs the callbacks in the order they were added; one removed meanwhile is skipped.
    void Invoke() {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (Contains(e.id)) e.callback();
    }

  private:
    struct Entry {
        Id id;
        std::function<void()> callback;
    };
    bool Contains(Id id) const {
        for (const auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    Id next_ = 0;
};

}  // namespace app
