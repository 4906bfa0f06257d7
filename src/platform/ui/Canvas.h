#pragma once
// The root of an interface. Its render mode says where its nodes live:
//   Overlay (0)  on the screen: node positions are screen pixels from the lower-left corner
//   Camera  (1)  drawn by a camera over the whole view: positions are world units
//   World   (2)  placed in the world by its own transform and rectangle (sizeDelta)
// In overlay and camera mode the canvas sets its own node's position and scale, and its
// rectangle is the screen measured in reference units: the scale factor is
// exp(lerp(ln(w / 1920), ln(h / 1080), match)) for the reference resolution 1920x1080,
// so match 0 follows the width, 1 the height. Canvases draw after the world, in ascending
// sortOrder, each node after its parent and its elder siblings.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class Camera;

class Canvas : public Component {
  public:
    enum RenderMode { Overlay = 0, CameraSpace = 1, World = 2 };
    RenderMode renderMode = Overlay;
    /// Null: the main camera (camera and world modes).
    Handle<Camera> camera;
    int sortOrder = 0;
    /// Scale with the screen from the reference resolution; off: one unit per pixel.
    bool scaleWithScreen = true;
    Vec2 referenceResolution{1920, 1080};
    /// 0 follows the screen's width, 1 its height.
    float matchWidthOrHeight = 0.5f;

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode);
    /// Canvas units to screen pixels.
    float ScaleFactor() const;
    /// The rectangle's size in canvas units (overlay and camera modes: the screen).
    Vec2 CanvasSize() const;
    /// True in overlay and camera mode, where the canvas places its own node.
    bool DrivesRoot() const { return renderMode != World; }

    /// A point in the space the canvas's nodes live in, to screen pixels.
    Vec2 ToScreen(Vec3 point) const;
    /// A screen point into that space.
    Vec2 FromScreen(Vec2 screen) const;
    /// Screen pixels per unit of that space.
    float PixelsPerUnit() const;
    const Camera* ViewCamera() const;

    /// Sets the root's position and scale for the current screen (the layout pass calls it).
    void PlaceRoot();

    /// Every enabled canvas on an active node, in draw order.
    static std::vector<Canvas*> Sorted();

    Canvas();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    unsigned long long serial_;
};

}  // namespace app
