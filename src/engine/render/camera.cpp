#include "engine/render/camera.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

float Camera::Zoom(float widerZoom) {
    const float widening = Screen::Size().x / Screen::Size().y / DesignAspect;
    return 1.0F + std::max(0.0F, widening - 1.0F) * widerZoom;
}

Rect Camera::ViewWindow(float fieldOfView, float extraHeightBelow, float widerZoom, float croppedBelow) {
    const float aspect = Screen::Size().x / Screen::Size().y;
    const float framedHalfHeight = std::tan(glm::radians(fieldOfView) * 0.5F);
    const float halfHeight = framedHalfHeight * std::max(1.0F, DesignAspect / aspect) / Zoom(widerZoom);
    // At most one of the two is not 0: a taller screen adds height, and only a wider one zooms in and crops it.
    const float added = std::max(0.0F, halfHeight - framedHalfHeight) * 2.0F;
    const float cropped = std::max(0.0F, framedHalfHeight - halfHeight) * 2.0F;
    const float bottom = -framedHalfHeight - added * extraHeightBelow + cropped * croppedBelow;
    return {{-halfHeight * aspect, bottom}, {halfHeight * aspect, bottom + 2.0F * halfHeight}};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec3 origin = ScreenToWorldPoint(Vec3(screenPoint, nearPlane));
    return {origin, Normalized(ScreenToWorldPoint(Vec3(screenPoint, farPlane)) - origin)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 seen = glm::conjugate(Object()->Rotation()) * (worldPoint - Object()->Position());
    const Rect window = ViewWindow();
    const Vec2 onWindow = seen.z != 0.0F ? Vec2(seen) / seen.z : window.Center();
    return {(onWindow - window.min) / window.Size() * Screen::Size(), seen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Rect window = ViewWindow();
    const Vec2 onWindow = window.min + Vec2(screenPoint) / Screen::Size() * window.Size();
    return Object()->Position() + Object()->Rotation() * (Vec3(onWindow, 1.0F) * screenPoint.z);
}

Mat4 Camera::ViewProjection() const {
    const Rect window = ViewWindow();
    const Vec2 half = window.Size() * 0.5F;
    // GLM's left-handed frustum moves an off-centre window the wrong way, so the lens shift is made in clip space:
    // a translation there moves each point in proportion to its w, its distance.
    const Mat4 shift = glm::translate(Mat4(1.0F), Vec3(-window.Center() / half, 0.0F));
    const Vec2 nearHalf = half * nearPlane;
    return shift * glm::frustumLH_NO(-nearHalf.x, nearHalf.x, -nearHalf.y, nearHalf.y, nearPlane, farPlane) *
           glm::translate(glm::mat4_cast(glm::conjugate(Object()->Rotation())), -Object()->Position());
}

} // namespace Engine
