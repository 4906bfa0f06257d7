#pragma once
// A callback list: listeners added in code, and calls set in scene files, each naming a
// target node, optionally one of its components, a registered method and a fixed argument:
//   "onClick": [{"node": "Canvas/Panel", "component": "OpenUrl", "method": "Open"},
//               {"node": "Canvas/Tip", "method": "SetActive", "arg": false}]
// Methods are registered beside fields: t.Method("Open", &OpenUrl::Open). A node target (no
// component) knows "SetActive". Invoking the list calls the file's calls first, then the
// listeners, in the order they were added.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/FieldIO.h"

namespace app {

struct MethodInfo;

template <class... Args>
class EventList {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the listeners added in code; the calls set in the file stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size() + calls_.size(); }

    void Invoke(Args... args) const {
        // Copies taken before any call: a callback may change or end the list while it runs.
        const auto calls = calls_;
        const auto listeners = listeners_;
        for (const auto& call : calls) call();
        for (const auto& l : listeners) l(args...);
    }

    /// Calls set by a file (already bound to their targets).
    std::vector<std::function<void()>>& FileCalls() { return calls_; }
    const Json& FileForm() const { return fileForm_; }
    void SetFileForm(Json j) { fileForm_ = std::move(j); }

  private:
    std::vector<Listener> listeners_;
    std::vector<std::function<void()>> calls_;
    Json fileForm_ = Json::array();
};

/// Binds one call of a file to its target; logs and returns an empty function when the node,
/// component or method cannot be found.
std::function<void()> BindFileCall(const Json& call, LoadContext& ctx);

template <class... Args>
struct FieldIO<EventList<Args...>> {
    static void Read(const Json& j, EventList<Args...>& list, LoadContext& ctx) {
        list.SetFileForm(j);
        list.FileCalls().clear();
        for (const Json& call : j)
            ctx.Defer([&list, call, &ctx] {
                if (auto fn = BindFileCall(call, ctx)) list.FileCalls().push_back(std::move(fn));
            });
    }
    // Paths in the stored form are left as written; a clone keeps pointing at the same targets.
    static Json Write(const EventList<Args...>& list, WriteContext&) { return list.FileForm(); }
};

}  // namespace app
