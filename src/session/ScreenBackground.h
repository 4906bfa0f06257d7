#pragma once
// ScreenBackground: the painted ground and the catch area behind the stickers. It grows, keeping
// its aspect, when the screen is wider or taller than the picture covers (it never shrinks, so
// the decorations keep their place on it). A press on it (not through an interface element)
// clears the selection, keeps the fresh sticker and hides the order labels. A finger that lands
// beside a sticker held by one finger joins that press (a pinch); two fingers on it drag the
// whole picture, as the move buttons do, and the drag is one step of the journal.
#include <vector>

#include "platform/scene/Component.h"
#include "session/edits/Stickers.h"

namespace app {

class ScreenBackground : public Component {
  public:
    void Update() override;
    void OnPressBegin(const PointerEvent& e) override;
    void OnPressHeld(const PointerEvent& e) override;
    void OnPressEnd(const PointerEvent& e) override;

  private:
    struct Hold {
        int pointer;
        Vec2 world;
    };
    std::vector<Hold> holds_;
    bool panning_ = false;
    Vec2 panFrom_;
    Vec3 panned_;
    PicturePlace panBefore_;
    Vec2 Middle() const;
    void EndPan();
};

}  // namespace app
