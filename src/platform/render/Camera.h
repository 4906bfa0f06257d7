#pragma once
// An orthographic camera looking down at the x-y plane from its node's position. It shows
// 2 x orthographicSize world units from the bottom to the top of the screen, and as many across
// as the screen's aspect gives. Conversions (z is kept as given):
//   screen    pixels from the lower-left corner of the screen
//   viewport  0..1 across the view, from its lower-left corner
//   world     world units
// The main camera is the first enabled camera on a node tagged "MainCamera", else the first
// enabled camera.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class Camera : public Component {
  public:
    /// Half the height of the view in world units.
    float orthographicSize = 5;
    /// What the screen is cleared to behind the world.
    Color backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};

    static Camera* Main();

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size);
    void SetBackgroundColor(Color c);

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    /// Screen pixels per world unit at the current screen size.
    float PixelsPerUnit() const;
    /// The world rectangle in view.
    Rect WorldView() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 Center() const;
};

}  // namespace app
