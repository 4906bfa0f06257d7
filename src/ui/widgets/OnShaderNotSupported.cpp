/*
 * Checks the material once, in Awake, against the runtime's renderer. An unset material counts as
 * nothing to report; otherwise the callbacks run first and the log line follows.
 */
#include "ui/widgets/OnShaderNotSupported.h"

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"

namespace app {

RUNTIME_COMPONENT(OnShaderNotSupported) {
    t.Field("material", &OnShaderNotSupported::material);
    t.Field("onShaderNotSupported", &OnShaderNotSupported::onShaderNotSupported);
}

void OnShaderNotSupported::Awake() {
    if (!material || material.DrawableOn(Runtime::Get().Renderer())) return;
    onShaderNotSupported.Invoke();
    Log::Info(material.Name() + " is Not Supported");
}

}  // namespace app
