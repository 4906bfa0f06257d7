#pragma once
// Fires a callback list when the renderer in use cannot draw a material: a material "cannot be
// drawn" when the renderer refuses the blend mode its look needs.
#include "platform/data/EventList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace app {

class OnShaderNotSupported : public Component {
  public:
    Material material;
    EventList<> onShaderNotSupported;

    void Awake() override;
};

}  // namespace app
