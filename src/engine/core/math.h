#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: x right, y up, z away from the viewer. Angles are in degrees unless a name says otherwise.
/// Vectors start at zero, quaternions and matrices as the identity.
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979323846F;

namespace Axis {
inline constexpr Vec3 Right{1.0F, 0.0F, 0.0F};
inline constexpr Vec3 Up{0.0F, 1.0F, 0.0F};
inline constexpr Vec3 Forward{0.0F, 0.0F, 1.0F};
} // namespace Axis

/// The rotation that turns about z, then x, then y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// The inverse of `Euler`, each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that points the z axis along `forward`; the identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);

/// What is not a number gives 0, so that it spreads no further.
inline float Clamp01(float value) {
    return value > 0.0F ? std::min(value, 1.0F) : 0.0F;
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between `from` and `to`, in [0, 1]; 0 for an empty range.
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0F : Clamp01((value - from) / (to - from));
}

/// How much of `duration` has passed, in [0, 1]. Something that takes no time is always finished.
inline float Progress(float elapsed, float duration) {
    return duration > 0.0F ? Clamp01(elapsed / duration) : 1.0F;
}

/// Approaches `target` by at most `step`, which is not negative.
template <class T>
T MoveTowards(T value, T target, T step) {
    return std::clamp(target, value - step, value + step);
}

/// Wraps `value` into [0, length).
inline float Repeat(float value, float length) {
    return value - std::floor(value / length) * length;
}
/// Bounces `value` between 0 and `length`.
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2.0F * length) - length);
}
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
/// Equal within one part in a million.
bool Approximately(float a, float b);
/// Rounds to the nearest integer, halves to the even one; saturates instead of overflowing.
int RoundToInt(float value);
/// Rounds a value in [0, 255] to the nearest byte, halves up. Pixel and vertex loops call it, so it makes no library
/// call. Adding a half before truncating would not do: it turns the float just below 0.5 into 1.
inline std::uint8_t RoundToByte(float value) {
    const auto whole = static_cast<std::uint8_t>(value);
    return value - static_cast<float>(whole) < 0.5F ? whole : static_cast<std::uint8_t>(whole + 1);
}

/// The unit vector, or zero for a vector too short to have a direction.
template <class Vector>
Vector Normalized(const Vector& vector) {
    constexpr float ShortestDirection = 1e-5F;
    const float length = glm::length(vector);
    return length > ShortestDirection ? vector / length : Vector(0.0F);
}

template <class Vector>
Vector ClampLength(const Vector& vector, float maxLength) {
    return glm::length(vector) > maxLength ? Normalized(vector) * maxLength : vector;
}

/// A colour with straight (not premultiplied) alpha, as it appears on screen; channels run from 0 to 1.
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0F) {
        const auto channel = [rgb](unsigned shift) { return static_cast<float>((rgb >> shift) & 0xFFU) / 255.0F; };
        return {channel(16), channel(8), channel(0), alpha};
    }
    /// From "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> Parse(std::string_view text);
    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};

/// An axis-aligned rectangle from its bottom-left to its top-right corner.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5F; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Ray {
    Vec3 origin;
    /// A unit vector.
    Vec3 direction = Axis::Forward;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
