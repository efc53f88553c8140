#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/listed_component.h"

namespace Engine {

class RigidBody;

/// A solid shape in its object's space: rays hit it and free bodies rest on it and are pushed by it.
class Collider : public ListedComponent<Collider> {
public:
    Vec3 center;
    /// A trigger blocks nothing; it only reports contacts.
    bool isTrigger = false;
    /// Whether the components of this object get `OnContact` when another collider comes to overlap this one.
    /// It works for objects that are moved by hand and costs a test against every collider each frame.
    bool reportsContacts = false;

    /// Tests this collider alone.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Physics::Unlimited);
    Vec3 WorldCenter() const { return Object()->TransformPoint(center); }

    /// The rigid body on the same object, if it has one.
    const Ref<RigidBody>& Body() const { return _body; }

    /// Half the size in world units along the object's own axes.
    virtual Vec3 HalfExtents() const = 0;
    virtual bool IsRound() const = 0;

private:
    friend class RigidBody;

    Ref<RigidBody> _body;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1.0F), Vec3 boxCenter = {}) : size(size) { center = boxCenter; }

    Vec3 size;

    Vec3 HalfExtents() const override { return glm::abs(size * Object()->WorldScale()) * 0.5F; }
    bool IsRound() const override { return false; }
};

/// Also serves as a circle for contacts in a plane, such as on a canvas.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5F) : radius(radius) {}

    float radius;

    Vec3 HalfExtents() const override;
    bool IsRound() const override { return true; }
};

/// Lets the collider on its object fall and be pushed. While kinematic, the object moves only by hand.
class RigidBody final : public Component {
public:
    bool isKinematic = true;
    float mass = 1.0F;
    float friction = 0.6F;

private:
    void OnCreate() override { Object()->Get<Collider>()->_body = this; }
};

} // namespace Engine
