#pragma once
// Shapes of the 3D query world that scene files can put on nodes:
//   {"type": "PhysicsSphere", "radius": 0.5, "center": [0, 0, 0], "isTrigger": false}
//   {"type": "PhysicsBox", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": false}
// A shape is in the world while it is enabled on an active node; its layer is the node's.
// The node's world position (with its depth as z), its rotation about the view axis and its
// scale place the shape.
#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace app {

class PhysicsShape : public Component {
  public:
    ~PhysicsShape() override;

    Vec3 center;
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    btCollisionObject* BulletObject() const { return object_.get(); }
    /// Puts the Bullet object where the node now is; rebuilds the shape when its size changed.
    void SyncPose();

  protected:
    PhysicsShape();
    /// A new Bullet shape for the current fields and the node's scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    /// Key of the current size: a change makes SyncPose rebuild the shape.
    virtual Vec3 SizeKey() const = 0;

  private:
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 builtScale_, builtSize_;
    bool inWorld_ = false;
};

class PhysicsSphere : public PhysicsShape {
  public:
    float radius = 0.5f;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 SizeKey() const override { return {radius, 0, 0}; }
};

class PhysicsBox : public PhysicsShape {
  public:
    Vec3 size = Vec3::One();

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
    Vec3 SizeKey() const override { return size; }
};

}  // namespace app
