#pragma once
// Makes its node pulse between a large and a small pose in steps, or grow once smoothly from
// the small scale towards the large one; starts each time the node is shown and puts the
// initial pose back when it is hidden. Scales are factors on the initial scale.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class ScaleAnimation : public Component {
  public:
    float minScale = 0.8f;
    float maxScale = 1.2f;
    /// Off: pulse in steps; on: grow smoothly once.
    bool isContinuedChange = false;
    Vec3 maxRotate;        ///< Euler angles in degrees shown with the large scale
    Vec3 minRotate;        ///< Euler angles in degrees shown with the small scale
    float time = 0.5f;     ///< seconds of one pulse step; in the growth mode it sets the rate
    float startDelay = 0;  ///< seconds the first large pose is held

    /// Puts back the initial local position, rotation and scale.
    void ResetToOrig();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Task ScaleChange();
    void SetPose(float factor, Vec3 rotation);

    Vec3 origPosition, origScale;
    float origRotation = 0;
};

}  // namespace app
