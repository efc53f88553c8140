/*
 * Maps between world and screen through one rectangle, the window seen at distance 1 in front of
 * the camera. ViewWindow derives it from the screen's shape, the field of view and the zoom. Both
 * point conversions and the projection matrix read it, so picking and drawing agree. The screen's
 * size is read anew on each call.
 */
#include "engine/render/camera.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// At least 1 for shares of 0 or more. An aspect of 9:8 is twice the design's, so a wider share of
// 0.5 gives 1.5.
float ShapeZoom::Factor() const {
    const float widening = Screen::Size().x / Screen::Size().y / Camera::DesignAspect;
    return widening >= 1.0F ? 1.0F + (widening - 1.0F) * wider : 1.0F + (1.0F / widening - 1.0F) * taller;
}

Rect Camera::ViewWindow(float fieldOfView, float extraHeightBelow, const ShapeZoom& zoom) {
    const float aspect = Screen::Size().x / Screen::Size().y;
    const float framedHalfHeight = std::tan(glm::radians(fieldOfView) * 0.5F);
    // At 90 degrees and an aspect of 9:32 the half height grows from 1 to 2; the bottom then lies
    // at -2 for a share of 0.5 and at -1 for 0.
    const float halfHeight = framedHalfHeight * std::max(1.0F, DesignAspect / aspect);
    const float bottom = -framedHalfHeight - (halfHeight - framedHalfHeight) * 2.0F * extraHeightBelow;

    // The zoom shrinks that window about the kept line.
    const float keptLine = -framedHalfHeight + 2.0F * framedHalfHeight * zoom.keptLine;
    const float factor = zoom.Factor();
    const Vec2 min(-halfHeight * aspect / factor, keptLine + (bottom - keptLine) / factor);
    return {min, min + Vec2(halfHeight * aspect, halfHeight) * 2.0F / factor};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec3 origin = ScreenToWorldPoint(Vec3(screenPoint, nearPlane));
    return {origin, Normalized(ScreenToWorldPoint(Vec3(screenPoint, farPlane)) - origin)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 seen = glm::conjugate(Object()->Rotation()) * (worldPoint - Object()->Position());
    const Rect window = ViewWindow();
    // A point level with the camera has no projection, so the centre stands in and nothing divides
    // by zero.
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
    // The window is measured at distance 1, so similar triangles scale it to the near plane.
    const Vec2 nearHalf = half * nearPlane;
    return shift * glm::frustumLH_NO(-nearHalf.x, nearHalf.x, -nearHalf.y, nearHalf.y, nearPlane, farPlane) *
           glm::translate(glm::mat4_cast(glm::conjugate(Object()->Rotation())), -Object()->Position());
}

} // namespace Engine
