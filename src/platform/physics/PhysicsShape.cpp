/*
 * Ties a scene shape to one Bullet collision object that follows its node. Enabling creates the
 * object once, poses it and adds it to the main world; PhysicsWorld then calls SyncPose before it
 * runs a query. The Bullet geometry is rebuilt only when scale or size changed, and the sphere and
 * box classes differ in the geometry they build.
 */
#include "platform/physics/PhysicsShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

namespace app {

PhysicsShape::PhysicsShape() = default;

// The body runs while object_ still exists, so the world can detach it; Remove ignores a shape
// that is not listed.
PhysicsShape::~PhysicsShape() {
    PhysicsWorld::Main().Remove(this);
}

void PhysicsShape::OnEnable() {
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setUserPointer(this);
    }
    // Must come before Add, because Bullet computes an object's bounds from its collision shape
    // when it is added.
    SyncPose();
    PhysicsWorld::Main().Add(this);
    inWorld_ = true;
}

void PhysicsShape::OnDisable() {
    if (inWorld_) PhysicsWorld::Main().Remove(this);
    inWorld_ = false;
}

void PhysicsShape::OnDestroy() {
    OnDisable();
}

void PhysicsShape::SyncPose() {
    if (!object_ || !GetNode()) return;
    const Node& n = node();
    const Vec3 scale = n.LossyScale();
    if (!shape_ || !(scale == builtScale_) || !(SizeKey() == builtSize_)) {
        auto fresh = MakeShape(scale);
        // The object is switched to the new shape before the move below frees the old one.
        object_->setCollisionShape(fresh.get());
        shape_ = std::move(fresh);
        builtScale_ = scale;
        builtSize_ = SizeKey();
    }
    const float angle = n.Rotation() * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    // The offset is scaled, then turned: center (1, 0, 0) at scale 2 and 90 degrees lands at (0,
    // 2) from the node.
    const Vec3 local = Vec3::Scale(center, scale);
    const Vec3 p =
        n.Position() + Vec3(local.x * c - local.y * s, local.x * s + local.y * c, local.z);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin({p.x, p.y, p.z});
    pose.setRotation(btQuaternion(btVector3(0, 0, 1), angle));
    object_->setWorldTransform(pose);
}

std::unique_ptr<btCollisionShape> PhysicsSphere::MakeShape(Vec3 scale) const {
    // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    const float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius * k, 1.0e-4f));
}

std::unique_ptr<btCollisionShape> PhysicsBox::MakeShape(Vec3 scale) const {
    const Vec3 half = Vec3::Scale(size, scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(std::max(std::fabs(half.x), 1.0e-4f),
                                                  std::max(std::fabs(half.y), 1.0e-4f),
                                                  std::max(std::fabs(half.z), 1.0e-4f)));
}

RUNTIME_COMPONENT(PhysicsSphere) {
    t.Field("radius", &PhysicsSphere::radius);
    t.Field<Vec3>("center", &PhysicsShape::center);
    t.Field<bool>("isTrigger", &PhysicsShape::isTrigger);
}

RUNTIME_COMPONENT(PhysicsBox) {
    t.Field("size", &PhysicsBox::size);
    t.Field<Vec3>("center", &PhysicsShape::center);
    t.Field<bool>("isTrigger", &PhysicsShape::isTrigger);
}

}  // namespace app
