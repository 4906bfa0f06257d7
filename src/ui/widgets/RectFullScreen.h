#pragma once
// Makes its layout rectangle cover the whole screen, centred on the interface root, each time
// it is enabled.
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"

namespace app {

class RectFullScreen : public Component {
  public:
    void OnEnable() override;
};

/// Moves an image to follow the pointer; by default it removes the image, so the marker is
/// only seen while authoring.
class FingerImage : public Component {
  public:
    Handle<ImageWidget> fingerImage;
    bool isOnlyEditor = true;
    Handle<Canvas> canvasRoot;  ///< the canvas whose render mode the pointer is converted with

    void Awake() override;
    void Update() override;
};

}  // namespace app
