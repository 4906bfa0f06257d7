#pragma once
// Makes its layout rectangle cover the whole screen, centred on the interface root, each time
// it is enabled.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"

namespace app {

class RectFullScreen : public Component {
  public:
    void OnEnable() override;
};

/// A pointing finger. By default it follows the pointer and removes its image, so the marker
/// is only seen while authoring; with followPointer off it stays hidden until it shows a drag.
class FingerImage : public Component {
  public:
    Handle<ImageWidget> fingerImage;
    bool isOnlyEditor = true;
    bool followPointer = true;
    Handle<Canvas> canvasRoot;  ///< the canvas whose render mode the pointer is converted with

    /// Shows the finger pressing at `from`, dragging to `to` (screen points) in `seconds` and
    /// lifting there; hidden again at the end.
    Task ShowDrag(Vec2 from, Vec2 to, float seconds);
    bool Showing() const { return showing_; }

    void Awake() override;
    void Update() override;

  private:
    void PlaceAt(Vec2 screen);
    bool showing_ = false;
};

}  // namespace app
