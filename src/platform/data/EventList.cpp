/*
 * Turns one call from a file into a function that can run later, resolving node, component and
 * method once at load time.
 */
#include "platform/data/EventList.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace app {

std::function<void()> BindFileCall(const Json& call, LoadContext& ctx) {
    const std::string path = call.value("node", std::string("."));
    const std::string type = call.value("component", std::string());
    const std::string method = call.value("method", std::string());
    const Json arg = call.contains("arg") ? call["arg"] : Json();
    Node* node = ctx.FindNode(path);
    if (!node) return nullptr;
    if (type.empty()) {
        if (method == "SetActive") {
            Handle<Node> h(node);
            // A missing or non-boolean argument means true.
            const bool on = arg.is_boolean() ? arg.get<bool>() : true;
            return [h, on] {
                if (Node* n = h.Get()) n->SetActive(on);
            };
        }
        Log::Error(ctx.File() + ": a node has no method \"" + method + "\"");
        return nullptr;
    }
    Component* c = GetComponentByType(*node, type);
    // The method is looked up on the type the file names, not the component's actual type, so one
    // registered only on an extending type is not found.
    const TypeInfo* info = ComponentRegistry::Get().Find(type);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!c || !m) {
        Log::Error(ctx.File() + ": no method \"" + method + "\" of " + type + " at \"" + path +
                   "\"");
        return nullptr;
    }
    // The handle is checked at each call, so a target that is gone is skipped; m points into the
    // registry's table, which must stay unchanged.
    Handle<Component> h(c);
    return [h, m, arg] {
        if (Component* target = h.Get()) m->invoke(target, arg);
    };
}

}  // namespace app
