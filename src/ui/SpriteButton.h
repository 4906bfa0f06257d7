#pragma once
// A clickable sprite in the scene (not an interface widget): a click (a press that begins and
// ends on its box hit shape) punches its scale and runs its callback list. It makes no sound.
#include "platform/data/EventList.h"
#include "platform/input/BoxHitShape.h"
#include "platform/scene/Component.h"
#include "ui/PressAnimation.h"

namespace app {

class SpriteButton : public Component {
  public:
    EventList<> onClick;

    void Start() override;
    void OnClick(const PointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override;
    BoxHitShape* Collider() const { return collider.Get(); }
    const PressAnimation& Animation() const { return anim; }

  private:
    void DoAnim();
    Handle<BoxHitShape> collider;
    PressAnimation anim;
};

}  // namespace app
