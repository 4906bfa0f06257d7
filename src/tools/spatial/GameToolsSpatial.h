#pragma once
// GameTools helpers: conversions between the screen, the interface canvas and the world;
// whether a press that begins this frame lands on an interface element; the 3D queries over
// shared result buffers; random points on a horizontal circle; point-in-polygon on x-z.
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Pointer.h"

namespace app {

class Camera;

struct GameToolsSpatial {
    /// Canvas render modes as callers pass them.
    static constexpr int kOverlay = 0, kCameraMode = 1, kWorldMode = 2;

    /// A screen point (pixels from the lower-left corner) in the world, z = 0. In overlay mode
    /// the point is returned as it is and the camera is not used.
    static Vec3 ScreenToWorld(Vec3 screenPosition, const Camera* camera, int renderMode);
    /// A world point on the canvas, z = 0: screen pixels in overlay mode, else relative to the
    /// screen's centre and multiplied by `canvasScale`.
    static Vec3 WorldToScreen(Vec3 worldPosition, const Camera* camera, int renderMode,
                              float canvasScale);
    /// The main camera's screen point of a world point, z = 0.
    static Vec3 UiWorldToScreenPoint(Vec3 worldPoint);
    /// True only in the frame in which a press begins over an interface element that is not on
    /// the layer named `ignoreLayerName` (a name no layer has ignores none).
    static bool IsPointerOverUI(const std::string& ignoreLayerName);
    /// The same for the press of one pointer: true when `e` is the frame its press began in,
    /// over such an element.
    static bool PressBeganOverUI(const PointerEvent& e, const std::string& ignoreLayerName);

    // Shared query buffers. Each count is the length its buffer must have; a buffer grows by
    // 20 when a query fills it, until a query returns 100 or more results.
    static inline int hitColliderCount = 20;
    static inline std::vector<PhysicsShape*> hitColliders = std::vector<PhysicsShape*>(20);
    static inline int raycastCount = 20;
    static inline std::vector<RayHit> hits = std::vector<RayHit>(20);
    static inline int sphereRaycastCount = 20;
    static inline std::vector<RayHit> sphereHits = std::vector<RayHit>(20);

    /// Shapes overlapping the sphere. `results` is the shared buffer, valid until the next
    /// overlap query; only its first (returned) entries are results.
    static int OverlapSphereNonAlloc(
        Vec3 position, float radius, std::span<PhysicsShape*>& results,
        int layerMask = PhysicsWorld::kAllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(
        Vec3 origin, Vec3 drection, std::span<RayHit>& results,
        float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = PhysicsWorld::kAllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(
        Vec3 origin, float radius, Vec3 drection, std::span<RayHit>& results,
        float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = PhysicsWorld::kAllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    /// A point drawn uniformly inside the unit circle, scaled by `diameter`, on the x-z plane.
    static Vec3 RandomInsideCircle(float diameter);
    /// A point on the circle of radius `diameter` on the x-z plane, at a uniform angle.
    static Vec3 RandomOnCircle(float diameter);
    /// Even-odd rule on the x-z plane (y ignored); edges count in the half-open sense.
    static bool IsPointInBorder(std::span<const Vec3> borderPoints, Vec3 point);

  private:
    static bool IsPointerOverUI(Vec2 screenPosition, int ignoreLayer);
};

}  // namespace app
