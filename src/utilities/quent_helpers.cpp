/*
 * Computes debug figures, a segment crossing, random values and plane geometry. The functions keep
 * no state of their own. Figures are built from debug lines by the Debug functions, and the Gizmo
 * ones forward to them with a fixed colour and duration. The random direction reuses the angle
 * conversion, and the bell curve over a range reuses the unbounded one.
 */
#include "utilities/quent_helpers.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace Tovarin::Utility::GenericUtilities::QuentHelpers {

using Engine::Color;
using Engine::Normalized;
using Engine::Vec2;
using Engine::Vec3;

namespace {
void DrawLoop(std::span<const Vec3> corners, Color color, float duration) {
    // The modulo joins the last corner back to the first.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Engine::DrawDebugLine(corners[i], corners[(i + 1) % corners.size()], color, duration);
    }
}

// The corners run around the box, so DrawLoop traces its sides and not its diagonals. Equal
// indices at two heights lie above each other, which DrawBounds uses for the upright edges.
std::array<Vec3, 4> CornersAt(const Engine::Bounds& box, float y) {
    return {Vec3(box.min.x, y, box.min.z), Vec3(box.max.x, y, box.min.z), Vec3(box.max.x, y, box.max.z),
            Vec3(box.min.x, y, box.max.z)};
}
} // namespace

void Debug::DrawCircle(Vec3 center, Vec3 normal, float radius, Color color, float duration, int segmentCount) {
    constexpr float NearlyUpright = 0.95F;
    // A cross product of parallel vectors is zero and has no direction, so a nearly upright normal
    // is paired with Right instead of Up. The test expects a normal of unit length: (0, 0.5, 0)
    // would still be paired with Up.
    const Vec3 reference = std::abs(normal.y) >= NearlyUpright ? Engine::Axis::Right : Engine::Axis::Up;
    const Vec3 first = Normalized(glm::cross(normal, reference));
    const Vec3 second = Normalized(glm::cross(normal, first));
    Engine::DrawDebugCircle(center, first * radius, second * radius, segmentCount, color, duration);
}

void Debug::DrawArrowTip(Vec3 bottomPoint, Vec3 direction, float width, float length, Color color, float duration) {
    if (const auto camera = Engine::Camera::Main()) {
        // The side is perpendicular to both the arrow and the view, which turns the triangle's
        // flat face to the camera. The direction is not normalized here, so the length counts in
        // multiples of it.
        const Vec3 side = Normalized(glm::cross(direction, camera->Object()->Forward())) * (width / 2.0F);
        DrawLoop(std::array{bottomPoint + direction * length, bottomPoint - side, bottomPoint + side}, color, duration);
    }
}

void Debug::DrawArrow(Vec3 pivot, Vec3 direction, float length, float tipSize, Color color, float duration) {
    if (length < tipSize) {
        Engine::Log::Error("Gizmo Helper DrawArrow : Tip size can't be smaller than length!");
        return;
    }
    // The tip is part of the length: with length 2 and tip size 0.5 the shaft ends at 1.5 and the
    // point at 2.
    const Vec3 bottom = pivot + Normalized(direction) * (length - tipSize);
    Engine::DrawDebugLine(pivot, bottom, color, duration);
    DrawArrowTip(bottom, Normalized(direction), tipSize, tipSize, color, duration);
}

void Debug::DrawBounds(const Engine::Bounds& bounds, Color color, float duration) {
    const auto top = CornersAt(bounds, bounds.max.y);
    const auto bottom = CornersAt(bounds, bounds.min.y);
    DrawLoop(top, color, duration);
    DrawLoop(bottom, color, duration);
    for (std::size_t i = 0; i < top.size(); ++i) {
        Engine::DrawDebugLine(top[i], bottom[i], color, duration);
    }
}

void Gizmo::DrawCircle(Vec3 center, Vec3 normal, float radius, int segmentCount) {
    Debug::DrawCircle(center, normal, radius, Color::White(), 0.0F, segmentCount);
}

void Gizmo::DrawArrowTip(Vec3 bottomPoint, Vec3 direction, float width, float length) {
    Debug::DrawArrowTip(bottomPoint, direction, width, length, Color::White(), 0.0F);
}

void Gizmo::DrawArrow(Vec3 pivot, Vec3 direction, float length, float tipSize) {
    Debug::DrawArrow(pivot, direction, length, tipSize, Color::White(), 0.0F);
}

bool Physics::LineLineIntersection(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2, Vec3& hitPosition) {
    const auto cross = [](Vec3 u, Vec3 v) { return u.x * v.z - u.z * v.x; };
    hitPosition = {};

    // Zero means that the segments are parallel seen from above, or that one has no extent there.
    // Overlapping segments on one line also count as not crossing.
    const float denominator = cross(a2 - a1, b2 - b1);
    if (denominator == 0.0F) {
        return false;
    }
    // These are the fractions of each segment at which the lines meet, and both must lie within 0
    // to 1, ends included. For (0,0,0)-(4,0,0) and (1,0,-1)-(1,0,3) the denominator is 16 and both
    // fractions are 4 / 16 = 0.25, so the hit is (1,0,0).
    const float alongA = cross(b1 - a1, b2 - b1) / denominator;
    const float alongB = cross(b1 - a1, a2 - a1) / denominator;
    if (alongA != Engine::Clamp01(alongA) || alongB != Engine::Clamp01(alongB)) {
        return false;
    }
    hitPosition = Engine::Lerp(a1, a2, alongA);
    return true;
}

Vec2 Random::OnUnitCircle() {
    return Vector::AngleToDirectionXY(Engine::Random::Range(0.0F, 2.0F * Engine::Pi));
}
int Random::Sign() {
    return Bool() ? 1 : -1;
}
bool Random::Bool() {
    // The upper bound of the integer range is excluded, so the draw is 0 or 1.
    return Engine::Random::Range(0, 2) == 1;
}

float Random::GetGaussianDistributedRandom(float mean, float sigma) {
    // The polar method; the centre of the disc has no logarithm and is drawn again too.
    while (true) {
        const float u = 2.0F * Engine::Random::Value() - 1.0F;
        const float v = 2.0F * Engine::Random::Value() - 1.0F;
        // From 1 upwards the logarithm is no longer negative and the root would fail or collapse
        // to zero. For u = 0.6 and v = 0, s is 0.36 and the deviate about 1.43; with mean 10 and
        // sigma 2 the result is about 12.86.
        if (const float s = u * u + v * v; s > 0.0F && s < 1.0F) {
            return u * std::sqrt(-2.0F * std::log(s) / s) * sigma + mean;
        }
    }
}

float Random::GetGaussianDistributedRange(float min, float max) {
    constexpr float DeviationsInRange = 7.0F;
    // For 0 to 70 the mean is 35 and the deviation 10, so each end lies 3.5 deviations away. The
    // rare values beyond are moved to the nearest end, not drawn again.
    const float value = GetGaussianDistributedRandom((min + max) * 0.5F, (max - min) / DeviationsInRange);
    return value < min ? min : std::min(value, max);
}

float Vector::DistanceXY(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
float Vector::DistanceXZ(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
Vec3 Vector::AngleToDirectionXY(float radians) {
    return {std::cos(radians), std::sin(radians), 0.0F};
}
Vec3 Vector::AngleToDirectionXZ(float radians) {
    return {std::cos(radians), 0.0F, std::sin(radians)};
}
float Vector::DirectionXYToAngle(Vec3 direction) {
    // The result lies between -pi and pi, so an angle of 1.5 pi passed through AngleToDirectionXY
    // comes back as -0.5 pi.
    return std::atan2(direction.y, direction.x);
}
float Vector::DirectionXZToAngle(Vec3 direction) {
    return std::atan2(direction.z, direction.x);
}

Vec3 Vector::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Engine::Quat rotation) {
    return pivot + rotation * (point - pivot);
}

Vec3 Vector::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 eulerDegrees) {
    return RotatePointAroundPivot(point, pivot, Engine::Euler(eulerDegrees));
}

Vec2 Vector::SampleFromEightShape(Vec2 shapeSize, float factor) {
    const float angle = 2.0F * Engine::Pi * factor;
    // The height swings twice while the width swings once, so the path crosses the centre at
    // factors 0 and 0.5. The size is measured from the centre: at 0.125 the point is about (0.71 *
    // x, -y).
    return shapeSize * Vec2(std::sin(angle), -std::sin(2.0F * angle));
}

} // namespace Tovarin::Utility::GenericUtilities::QuentHelpers
