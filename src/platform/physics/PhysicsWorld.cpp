/*
 * Answers overlap, ray and sphere-sweep queries over the shapes that are currently enabled, using
 * Bullet's collision world without any simulation step. Each query first checks its arguments,
 * then syncs the shapes to their nodes, then lets Bullet call back into a local Collect object
 * that filters through Accepts and writes hits into the caller's buffer. The list shapes_ and
 * Bullet's own object list must hold the same shapes, which is why Add and Remove change both. The
 * shapes are borrowed: they own their Bullet objects and have to leave the world before they die.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsShape.h"
#include "platform/scene/Node.h"

namespace app {

namespace {

// Bullet cannot trace to infinity; a query "without limit" reaches this far.
constexpr float kFarthest = 1.0e6f;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Reverses the setUserPointer call in PhysicsShape::OnEnable. An object that carries no pointer
// gives null, which Accepts turns down.
PhysicsShape* ShapeOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsShape*>(o->getUserPointer()) : nullptr;
}

}  // namespace

// Member order matters: the world keeps pointers to the three members above it, so they must be
// built before it and destroyed after it. The probe pair belongs to OverlapSphere, which resizes
// and moves it for each call.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btSphereShape probe{1.0f};
    btCollisionObject probeObject;
};

PhysicsWorld& PhysicsWorld::Main() {
    // Never destroyed: shapes of the persistent scene may go after static destructors ran.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// The probe object gets its shape here but is never added to the world, so rays and sweeps cannot
// hit it.
PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->probeObject.setCollisionShape(&bullet_->probe);
}

// Detaches the objects while the Bullet world still exists; the objects themselves stay with their
// shapes.
PhysicsWorld::~PhysicsWorld() {
    for (PhysicsShape* s : shapes_) bullet_->world.removeCollisionObject(s->BulletObject());
}

// The shape must already have its Bullet object and collision shape, as OnEnable arranges. Adding
// a listed shape again does nothing, so Bullet never gets the same object twice.
void PhysicsWorld::Add(PhysicsShape* shape) {
    if (std::find(shapes_.begin(), shapes_.end(), shape) != shapes_.end()) return;
    shapes_.push_back(shape);
    bullet_->world.addCollisionObject(shape->BulletObject());
}

// Both OnDisable and the shape's destructor lead here, so a shape that is no longer listed is
// simply ignored.
void PhysicsWorld::Remove(PhysicsShape* shape) {
    auto it = std::find(shapes_.begin(), shapes_.end(), shape);
    if (it == shapes_.end()) return;
    shapes_.erase(it);
    bullet_->world.removeCollisionObject(shape->BulletObject());
}

void PhysicsWorld::SyncPoses() {
    for (PhysicsShape* s : shapes_) s->SyncPose();
    // Bullet's broadphase works on stored bounding boxes; without this refresh a moved shape would
    // be looked for at its old place.
    bullet_->world.updateAabbs();
}

bool PhysicsWorld::Accepts(const PhysicsShape* shape, int layerMask,
                           QueryTriggerInteraction triggers) const {
    if (!shape) return false;
    const int layer = shape->GetNode()->Layer();
    // Bit n of the mask admits layer n: mask 5 (binary 101) lets layers 0 and 2 through, and
    // kAllLayers (-1) has all 32 bits set. The range check comes first because shifting a 32-bit
    // value by a negative count or by more than 31 is undefined.
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u))
        return false;
    if (!shape->isTrigger) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            return queriesHitTriggers;
    }
    return false;
}

int PhysicsWorld::OverlapSphere(Vec3 position, float radius, std::span<PhysicsShape*> results,
                                int layerMask, QueryTriggerInteraction triggers) {
    struct Collect : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const btCollisionObject* probe;
        std::span<PhysicsShape*> out;
        int layerMask;
        QueryTriggerInteraction triggers;
        int count = 0;
        // Replaces Bullet's own group and mask test, so Accepts alone decides, before the costlier
        // contact computation.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return world->Accepts(ShapeOf(o), layerMask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet also reports points just outside the contact margin; only real overlaps count.
            if (cp.getDistance() > 0) return 0;
            // The probe may arrive as either side of the pair, so the shape is whichever object is
            // not the probe.
            const btCollisionObject* other = a->getCollisionObject() == probe
                                                 ? b->getCollisionObject()
                                                 : a->getCollisionObject();
            PhysicsShape* shape = ShapeOf(other);
            // One shape can report several contact points, so it is entered only if the filled
            // part of the buffer does not hold it yet. Once the buffer is full, further shapes are
            // dropped.
            const auto filled = out.first(static_cast<size_t>(count));
            if (static_cast<size_t>(count) >= out.size() ||
                std::find(filled.begin(), filled.end(), shape) != filled.end())
                return 0;
            out[static_cast<size_t>(count++)] = shape;
            return 0;
        }
    };
    // Written as a negated comparison so that a NaN radius is refused too. A radius of 0 passes
    // and is raised to a tiny sphere below, which makes it a point test.
    if (results.empty() || !(radius >= 0)) return 0;
    SyncPoses();
    bullet_->probe.setUnscaledRadius(std::max(radius, 1.0e-4f));
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(position));
    bullet_->probeObject.setWorldTransform(pose);
    Collect cb;
    cb.world = this;
    cb.probe = &bullet_->probeObject;
    cb.out = results;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    bullet_->world.contactTest(&bullet_->probeObject, cb);
    return cb.count;
}

int PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, std::span<RayHit> results, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers) {
    // Collects hits in the order Bullet reports them, which is not sorted by distance; a caller
    // that wants the nearest must compare the distances. When the buffer is full, later hits are
    // dropped even if they are nearer.
    struct Collect : btCollisionWorld::RayResultCallback {
        const PhysicsWorld* world;
        std::span<RayHit> out;
        int layerMask;
        QueryTriggerInteraction triggers;
        btVector3 from, to;
        float length = 0;
        int count = 0;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return world->Accepts(ShapeOf(o), layerMask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            if (static_cast<size_t>(count) < out.size()) {
                RayHit& h = out[static_cast<size_t>(count++)];
                h.shape = ShapeOf(r.m_collisionObject);
                h.point = FromBt(from.lerp(to, r.m_hitFraction));
                // Bullet says through the flag whether the normal is already in world space; if
                // not, the object's rotation turns it there.
                h.normal = FromBt(normalInWorldSpace
                                      ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal);
                // The fraction runs from 0 at the start to 1 at the end of the ray: 0.25 on a ray
                // of length 10 is a distance of 2.5.
                h.distance = r.m_hitFraction * length;
            }
            // Keeping the fraction at its start value lets the ray go on through every shape.
            return m_closestHitFraction;
        }
    };
    const float len = direction.Length();
    if (results.empty() || len <= 0 || !(maxDistance > 0)) return 0;
    SyncPoses();
    Collect cb;
    cb.world = this;
    cb.out = results;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    // An infinite maxDistance is cut to a finite length, since the end point below has to be a
    // real coordinate. Dividing by len means the caller's direction need not be normalized: (0, 2,
    // 0) with length 10 ends 10 units up, not 20.
    cb.length = std::min(maxDistance, kFarthest);
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + direction / len * cb.length);
    bullet_->world.rayTest(cb.from, cb.to, cb);
    return cb.count;
}

int PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, std::span<RayHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Same scheme as the collector in Raycast, with its unsorted order and full-buffer rule, but
    // for a swept convex shape.
    struct Collect : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* world;
        std::span<RayHit> out;
        int layerMask;
        QueryTriggerInteraction triggers;
        float length = 0;
        int count = 0;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return world->Accepts(ShapeOf(o), layerMask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorldSpace) override {
            if (static_cast<size_t>(count) < out.size()) {
                RayHit& h = out[static_cast<size_t>(count++)];
                h.shape = ShapeOf(r.m_hitCollisionObject);
                h.point = FromBt(r.m_hitPointLocal);  // Bullet hands the point in world space
                h.normal = FromBt(normalInWorldSpace
                                      ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal);
                // How far the sphere's center has travelled at contact, not the distance from the
                // origin to the hit point.
                h.distance = r.m_hitFraction * length;
            }
            // The unchanged fraction keeps the sweep going past this hit to the shapes behind it.
            return m_closestHitFraction;
        }
    };
    const float len = direction.Length();
    // Unlike OverlapSphere, a radius of 0 is refused here and yields no hits.
    if (results.empty() || len <= 0 || !(maxDistance > 0) || !(radius > 0)) return 0;
    SyncPoses();
    Collect cb;
    cb.world = this;
    cb.out = results;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    cb.length = std::min(maxDistance, kFarthest);
    btSphereShape sphere(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + direction / len * cb.length));
    bullet_->world.convexSweepTest(&sphere, from, to, cb);
    return cb.count;
}

}  // namespace app
