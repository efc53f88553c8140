#include "engine/render/camera.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Vec2 Camera::HalfExtent() const {
    const float aspect = Screen::Size().x / Screen::Size().y;
    const float height = std::tan(glm::radians(fieldOfView) * 0.5F) * std::max(1.0F, DesignAspect / aspect);
    return {height * aspect, height};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec3 origin = ScreenToWorldPoint(Vec3(screenPoint, nearPlane));
    return {origin, Normalized(ScreenToWorldPoint(Vec3(screenPoint, farPlane)) - origin)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 seen = glm::conjugate(Object()->Rotation()) * (worldPoint - Object()->Position());
    const Vec2 centered = seen.z != 0.0F ? Vec2(seen) / (HalfExtent() * seen.z) : Vec2(0.0F);
    return {(centered + 1.0F) * 0.5F * Screen::Size(), seen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Vec2 centered = Vec2(screenPoint) / Screen::Size() * 2.0F - 1.0F;
    return Object()->Position() + Object()->Rotation() * (Vec3(centered * HalfExtent(), 1.0F) * screenPoint.z);
}

Mat4 Camera::ViewProjection() const {
    const Vec2 half = HalfExtent() * nearPlane;
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane) *
           glm::translate(glm::mat4_cast(glm::conjugate(Object()->Rotation())), -Object()->Position());
}

} // namespace Engine
