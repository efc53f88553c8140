/*
 * Casts a ray against one collider by building a temporary Bullet shape and body at the object's
 * present pose, so no simulation needs to be running.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_shape.h"

namespace Engine {

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    // Bullet's test loses precision with length, so it gets only the stretch of the ray that is near the collider.
    const float reach = 1.1F * glm::length(HalfExtents());
    // How far along the ray its closest point to the centre lies; this needs a direction of length
    // 1. For a sphere of radius 0.5 centred 10 ahead, reach is about 0.95 and the tested stretch
    // runs from 9.05 to 10.95.
    const float nearest = glm::dot(WorldCenter() - ray.origin, ray.direction);
    const float start = std::max(nearest - reach, 0.0F);
    const float end = std::min(nearest + reach, maxDistance);
    if (!IsActiveAndEnabled() || start >= end || glm::distance(ray.PointAt(nearest), WorldCenter()) > reach) {
        return std::nullopt;
    }

    const btVector3 from = Detail::ToBullet(ray.PointAt(start));
    const btVector3 to = Detail::ToBullet(ray.PointAt(end));
    const auto shape = Detail::MakeShape(*this);
    btCollisionObject body;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &body, shape.get(),
                                    Detail::PoseOf(*this), result);
    if (!result.hasHit()) {
        return std::nullopt;
    }
    // The fraction counts within the stretch, so it is mapped back to a distance from the ray's
    // origin.
    const float distance = std::lerp(start, end, result.m_closestHitFraction);
    return RaycastHit{this, Object(), ray.PointAt(distance), Detail::FromBullet(result.m_hitNormalWorld), distance};
}

Vec3 SphereCollider::HalfExtents() const {
    const Vec3 scale = glm::abs(Object()->WorldScale());
    // The largest scale wins, so an uneven scale still gives a sphere.
    return Vec3(radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace Engine
