/*
 * Converts points between screen, canvas and world, tests presses against the interface, runs 3D
 * physics queries, and draws random points and tests polygons on the x-z plane. The three queries
 * share one routine, QueryGrowing, which enlarges static buffers kept between calls; the caller
 * receives a view into such a buffer, not a copy. Both random helpers start from the same sampler
 * of the unit circle.
 */
#include "tools/spatial/GameToolsSpatial.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Screen.h"
#include "platform/ui/InterfaceRaycast.h"

namespace app {

namespace {

constexpr int kGrowStep = 20;
constexpr int kMostResults = 100;

// Runs `query` into `buffer`, growing it by 20 whenever the query fills it, until the query
// leaves room or returns 100 or more.
template <class T, class Query>
int QueryGrowing(std::vector<T>& buffer, int& count, const char* repairLine, Query query) {
    // Count and buffer are both public, so a count raised elsewhere can leave the buffer too
    // short; it is brought up to length before the query sees it.
    if (static_cast<int>(buffer.size()) < count) {
        Log::Error(repairLine);
        buffer.assign(static_cast<size_t>(count), T{});
    }
    for (;;) {
        const int n = query(std::span<T>(buffer));
        // A full buffer can't be told from one that cut results off, so the query runs again with
        // more room. From 20 entries, 20 results lead to a run with 40; if that finds 33, 33 is
        // returned. The raised count stays for later calls.
        if (n >= kMostResults || n < static_cast<int>(buffer.size())) return n;
        count += kGrowStep;
        buffer.assign(static_cast<size_t>(count), T{});
    }
}

Vec2 InsideUnitCircle() {
    for (;;) {
        const float u = Random::Range(-1.0f, 1.0f);
        const float v = Random::Range(-1.0f, 1.0f);
        // Points outside the circle are drawn again, which keeps the spread even over its area:
        // (0.9, 0.9) gives 1.62 and is rejected, (0.6, 0.5) gives 0.61 and is kept.
        if (u * u + v * v <= 1.0f) return {u, v};
    }
}

}  // namespace

Vec3 GameToolsSpatial::ScreenToWorld(Vec3 screenPosition, const Camera* camera, int renderMode) {
    // Tested before the camera, so overlay callers may pass null.
    if (renderMode == kOverlay) return {screenPosition.x, screenPosition.y, 0};
    if (!camera) {
        Log::Error("ScreenToWorld: no camera");
        return {};
    }
    const Vec3 world = camera->ViewportToWorldPoint(camera->ScreenToViewportPoint(screenPosition));
    return {world.x, world.y, 0};
}

Vec3 GameToolsSpatial::WorldToScreen(Vec3 worldPosition, const Camera* camera, int renderMode,
                                     float canvasScale) {
    if (!camera) {
        Log::Error("WorldToScreen: no camera");
        return {};
    }
    if (renderMode == kOverlay) {
        const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
        return {screen.x, screen.y, 0};
    }
    const Vec3 v = camera->WorldToViewportPoint(worldPosition);
    // Subtracting 0.5 puts the origin at the centre: v.x = 0.75 on a screen 1920 wide with a scale
    // of 0.5 gives 0.25 * 1920 * 0.5 = 240.
    return {(v.x - 0.5f) * static_cast<float>(Screen::Width()) * canvasScale,
            (v.y - 0.5f) * static_cast<float>(Screen::Height()) * canvasScale, 0};
}

Vec3 GameToolsSpatial::UiWorldToScreenPoint(Vec3 worldPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Error("UiWorldToScreenPoint: no main camera");
        return {};
    }
    const Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y, 0};
}

bool GameToolsSpatial::IsPointerOverUI(const std::string& ignoreLayerName) {
    const int ignore = Layers::NameToLayer(ignoreLayerName);
    // The mouse and the first finger are one pointer: this is the frame its press began in or not.
    if (!Input::PointerDownThisFrame()) return false;
    return IsPointerOverUI(Input::PointerPosition(), ignore);
}

bool GameToolsSpatial::PressBeganOverUI(const PointerEvent& e, const std::string& ignoreLayerName) {
    if (!Input::PointerDownThisFrame(e.pointerId)) return false;
    return IsPointerOverUI(e.screenPosition, Layers::NameToLayer(ignoreLayerName));
}

bool GameToolsSpatial::IsPointerOverUI(Vec2 screenPosition, int ignoreLayer) {
    return InterfaceRaycast::AnyAt(screenPosition, ignoreLayer);
}

int GameToolsSpatial::OverlapSphereNonAlloc(Vec3 position, float radius,
                                            std::span<PhysicsShape*>& results, int layerMask,
                                            QueryTriggerInteraction queryTriggerInteraction) {
    const int n =
        QueryGrowing(hitColliders, hitColliderCount, "OverlapSphereNonAlloc hitColliders error",
                     [&](std::span<PhysicsShape*> buffer) {
                         return PhysicsWorld::Main().OverlapSphere(
                             position, radius, buffer, layerMask, queryTriggerInteraction);
                     });
    // Set after the query, because growing may move the buffer's storage and leave an earlier span
    // dangling.
    results = hitColliders;
    return n;
}

int GameToolsSpatial::RaycastNonAlloc(Vec3 origin, Vec3 drection, std::span<RayHit>& results,
                                      float maxDistance, int layerMask,
                                      QueryTriggerInteraction queryTriggerInteraction) {
    const int n = QueryGrowing(
        hits, raycastCount, "RaycastNonAlloc hits error", [&](std::span<RayHit> buffer) {
            return PhysicsWorld::Main().Raycast(origin, drection, buffer, maxDistance, layerMask,
                                                queryTriggerInteraction);
        });
    results = hits;
    return n;
}

int GameToolsSpatial::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 drection,
                                         std::span<RayHit>& results, float maxDistance,
                                         int layerMask,
                                         QueryTriggerInteraction queryTriggerInteraction) {
    const float len = drection.Length();
    // A direction of (0, 0, 5) becomes (0, 0, 1); a zero vector is passed on undivided to avoid 0
    // / 0.
    const Vec3 unit = len > 0 ? drection / len : drection;
    const int n = QueryGrowing(sphereHits, sphereRaycastCount, "RaycastNonAlloc hits error",
                               [&](std::span<RayHit> buffer) {
                                   return PhysicsWorld::Main().SphereCast(
                                       origin, radius, unit, buffer, maxDistance, layerMask,
                                       queryTriggerInteraction);
                               });
    results = sphereHits;
    return n;
}

Vec3 GameToolsSpatial::RandomInsideCircle(float diameter) {
    const Vec2 p = InsideUnitCircle();
    return {p.x * diameter, 0, p.y * diameter};
}

Vec3 GameToolsSpatial::RandomOnCircle(float diameter) {
    Vec2 p = InsideUnitCircle();
    const float len = p.Length();
    // Dividing by the length moves the point out to the rim at the same angle. A draw of exactly
    // the centre has no angle and stays there.
    if (len > 0) p = p / len;
    return {p.x * diameter, 0, p.y * diameter};
}

bool GameToolsSpatial::IsPointInBorder(std::span<const Vec3> borderPoints, Vec3 point) {
    const size_t n = borderPoints.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec3& a = borderPoints[i];
        const Vec3& b = borderPoints[j];
        // One end must lie strictly below point.z and the other at or above it. A level edge
        // therefore never reaches the division by b.z - a.z.
        const bool crosses = (a.z < point.z && b.z >= point.z) || (a.z >= point.z && b.z < point.z);
        if (!crosses || !(a.x <= point.x || b.x <= point.x)) continue;
        const float x = a.x + (point.z - a.z) / (b.z - a.z) * (b.x - a.x);
        // Each edge crossed on the side of smaller x flips the result. For the square (0,0),
        // (4,0), (4,4), (0,4) and the point (1,2), the edge at x = 0 flips it to true and the edge
        // at x = 4 is skipped, so the point is inside.
        if (x < point.x) inside = !inside;
    }
    return inside;
}

}  // namespace app
