#pragma once
// The 3D query world: a Bullet collision world holding the shapes that nodes declare
// (PhysicsSphere, PhysicsBox). It answers overlap, ray and sphere-sweep queries into buffers
// the caller owns, so a query allocates nothing. Shapes follow their nodes' world poses; the
// world brings them up to date before each query.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace app {

class PhysicsShape;

/// Whether trigger shapes take part in a query.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// One hit of a ray or a swept sphere.
struct RayHit {
    PhysicsShape* shape = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsWorld {
  public:
    static constexpr int kAllLayers = -1;

    static PhysicsWorld& Main();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// What UseGlobal means: whether queries see trigger shapes.
    bool queriesHitTriggers = true;

    /// Shapes overlapping the sphere; fills at most results.size() entries, returns how many.
    int OverlapSphere(Vec3 position, float radius, std::span<PhysicsShape*> results,
                      int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every shape the ray from `origin` along `direction` meets within `maxDistance`.
    int Raycast(Vec3 origin, Vec3 direction, std::span<RayHit> results, float maxDistance,
                int layerMask = kAllLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every shape a sphere of `radius` swept from `origin` along `direction` meets.
    int SphereCast(Vec3 origin, float radius, Vec3 direction, std::span<RayHit> results,
                   float maxDistance, int layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    size_t ShapeCount() const { return shapes_.size(); }

  private:
    friend class PhysicsShape;
    struct Bullet;
    void Add(PhysicsShape* shape);
    void Remove(PhysicsShape* shape);
    void SyncPoses();
    bool Accepts(const PhysicsShape* shape, int layerMask, QueryTriggerInteraction triggers) const;

    std::unique_ptr<Bullet> bullet_;
    std::vector<PhysicsShape*> shapes_;
};

}  // namespace app
