#pragma once

#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

/// The physics folder's own translation between the scene and Bullet.
namespace Engine::Detail {

inline btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}
inline Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline btTransform PoseOf(const Collider& collider) {
    const Quat rotation = collider.Object()->Rotation();
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(collider.WorldCenter()));
}

/// The collider at its present size.
inline std::unique_ptr<btConvexShape> MakeShape(const Collider& collider) {
    const Vec3 half = collider.HalfExtents();
    if (collider.IsRound()) {
        return std::make_unique<btSphereShape>(half.x);
    }
    // Bullet rounds a box by its margin, and the default one is thicker than a card.
    constexpr float Margin = 0.002F;
    auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(half, Vec3(Margin))));
    box->setMargin(Margin);
    return box;
}

} // namespace Engine::Detail
