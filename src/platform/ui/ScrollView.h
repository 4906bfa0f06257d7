#pragma once
// A scroll view: a finger (or the mouse) dragging anywhere inside it moves its content
// rectangle, and after the release the content glides on and slows down. The content stays
// within the view: its edges never come inside the view's edges while it is larger than the
// view, and it rests at the upper-left when smaller. Presses that move less than the drag
// threshold stay clicks on the button under them; longer ones scroll and click nothing.
// What lies outside the view's rectangle is not drawn. The mouse wheel scrolls the view under the
// pointer by `wheelStep` content units a step.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerTarget.h"

namespace app {

class LayoutRect;

class ScrollView : public Component, public PointerTarget {
  public:
    /// The moving rectangle, a child of the view's node.
    Handle<LayoutRect> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    /// Hide what lies outside the view.
    bool clip = true;
    float wheelStep = 60;

    /// Speed of the glide, content units per second.
    Vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }
    /// 0..1 along each axis: 0 at the start (left, top), 1 at the far end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    /// Moves the content by `delta` content units (as far as the ends allow).
    void ScrollBy(Vec2 delta) { MoveContent(delta); }
    /// Stops a glide.
    void StopMovement() { velocity_ = {}; }

    /// Called by the interface's pointer routing.
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen);
    void EndDrag(Vec2 screen);

    void Update() override;

  private:
    Vec2 ScreenToContent(Vec2 screenDelta) const;
    void MoveContent(Vec2 delta);
    /// How far the content may move from the start, per axis.
    Vec2 Range() const;
    Vec2 last_, velocity_;
    double lastTime_ = 0;
    bool dragging_ = false;
};

}  // namespace app
