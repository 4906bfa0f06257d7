#pragma once
// A receiver of app-wide messages: callback lists bound to trigger texts. It registers with
// the message manager when it starts (making the manager if there is none yet) and leaves
// it when destroyed. A scene file binds lists like this:
//   {"type": "MessageReceiver", "bindings": [{"trigger": "OpenShop", "callbacks": [
//       {"node": "Canvas/Shop", "method": "SetActive", "arg": true}]}]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace app {

struct MessageBinding {
    std::string trigger;
    EventList<> callbacks;
};

class MessageReceiver : public Component {
  public:
    std::vector<MessageBinding> bindings;

    /// A new binding for `trigger`, for lists filled in code.
    EventList<>& Bind(std::string trigger);
    /// Invokes, in order, every bound list whose trigger equals `trigger` exactly.
    void Receive(std::string_view trigger);

    void Start() override;
    void OnDestroy() override;
};

template <>
struct FieldIO<MessageBinding> {
    static void Read(const Json& j, MessageBinding& b, LoadContext& ctx) {
        b.trigger = j.value("trigger", std::string());
        if (j.contains("callbacks")) FieldIO<EventList<>>::Read(j["callbacks"], b.callbacks, ctx);
    }
    static Json Write(const MessageBinding& b, WriteContext& ctx) {
        return Json{{"trigger", b.trigger},
                    {"callbacks", FieldIO<EventList<>>::Write(b.callbacks, ctx)}};
    }
};

}  // namespace app
