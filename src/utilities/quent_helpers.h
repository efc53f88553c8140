#pragma once

#include "engine/core/math.h"

#include <string_view>

namespace Engine {
struct Bounds;
}

/// Geometry, randomness and debug figures that any game may need.
namespace Tovarin::Utility::GenericUtilities::QuentHelpers {

/// Figures of debug lines that stay for `duration` seconds.
namespace Debug {

void DrawCircle(Engine::Vec3 center, Engine::Vec3 normal, float radius, Engine::Color color, float duration,
                int segmentCount);
/// A triangle that faces the main camera; nothing without one.
void DrawArrowTip(Engine::Vec3 bottomPoint, Engine::Vec3 direction, float width, float length, Engine::Color color,
                  float duration);
void DrawArrow(Engine::Vec3 pivot, Engine::Vec3 direction, float length, float tipSize, Engine::Color color,
               float duration);
void DrawBounds(const Engine::Bounds& bounds, Engine::Color color, float duration);

} // namespace Debug

/// The same figures in white, for one frame.
namespace Gizmo {

void DrawCircle(Engine::Vec3 center, Engine::Vec3 normal, float radius, int segmentCount);
void DrawArrowTip(Engine::Vec3 bottomPoint, Engine::Vec3 direction, float width, float length);
void DrawArrow(Engine::Vec3 pivot, Engine::Vec3 direction, float length, float tipSize);
/// Labels are for an editor's view; the running game shows none.
inline void DrawText(Engine::Vec3 /*position*/, std::string_view /*text*/, Engine::Color /*color*/ = {},
                     int /*size*/ = 0) {}

} // namespace Gizmo

namespace Math {

/// Not clamped; the original range must not be empty.
inline float ReMap(float value, float originalMin, float originalMax, float newMin, float newMax) {
    return (value - originalMin) / (originalMax - originalMin) * (newMax - newMin) + newMin;
}

} // namespace Math

namespace Physics {

/// Whether two segments cross, seen from above. The height of the hit is that of the first segment.
bool LineLineIntersection(Engine::Vec3 a1, Engine::Vec3 a2, Engine::Vec3 b1, Engine::Vec3 b2,
                          Engine::Vec3& hitPosition);

} // namespace Physics

namespace Random {

Engine::Vec2 OnUnitCircle();
int Sign();
bool Bool();
float GetGaussianDistributedRandom(float mean, float sigma);
/// A bell curve whose seven standard deviations span the range, cut off at its ends.
float GetGaussianDistributedRange(float min, float max);

} // namespace Random

namespace Vector {

float DistanceXY(Engine::Vec3 a, Engine::Vec3 b);
float DistanceXZ(Engine::Vec3 a, Engine::Vec3 b);
Engine::Vec3 AngleToDirectionXY(float radians);
Engine::Vec3 AngleToDirectionXZ(float radians);
/// In radians.
float DirectionXYToAngle(Engine::Vec3 direction);
float DirectionXZToAngle(Engine::Vec3 direction);
Engine::Vec3 RotatePointAroundPivot(Engine::Vec3 point, Engine::Vec3 pivot, Engine::Quat rotation);
Engine::Vec3 RotatePointAroundPivot(Engine::Vec3 point, Engine::Vec3 pivot, Engine::Vec3 eulerDegrees);
/// A point on a lying figure eight; `factor` counts laps.
Engine::Vec2 SampleFromEightShape(Engine::Vec2 shapeSize, float factor);

} // namespace Vector

} // namespace Tovarin::Utility::GenericUtilities::QuentHelpers
