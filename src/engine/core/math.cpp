/*
 * Converts rotations, wraps angles, rounds and compares numbers, and parses colours. Euler and
 * ToEuler rely on the same order of turns, so a change to one must be matched in the other.
 */
#include "engine/core/math.h"

#include <charconv>
#include <limits>

namespace Engine {

namespace {
constexpr float FullTurn = 360.0F;
constexpr float HalfTurn = 180.0F;

/// Rounding noise just below zero reads as 0, not as 359.99997.
float WrapAngle(float degrees) {
    // -0.0001 wraps to about 359.9999, above 359.999, and so becomes 0.
    constexpr float Noise = 1e-3F;
    const float wrapped = Repeat(degrees, FullTurn);
    return wrapped > FullTurn - Noise ? 0.0F : wrapped;
}
} // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat Euler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    // The rightmost factor turns first: z, then x, then y.
    return glm::angleAxis(radians.y, Axis::Up) * glm::angleAxis(radians.x, Axis::Right) *
           glm::angleAxis(radians.z, Axis::Forward);
}

Vec3 ToEuler(Quat rotation) {
    constexpr float GimbalLockSine = 0.99999F;
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes columns first, so this is the height of the turned z axis, which a positive
    // pitch lowers.
    const float pitchSine = -m[2][1];

    Vec3 radians;
    if (std::abs(pitchSine) < GimbalLockSine) {
        radians = {std::asin(pitchSine), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    } else {
        // Looking straight up or down, y and z turn about one axis; y takes it all.
        radians = {std::copysign(Pi / 2.0F, pitchSine), std::atan2(-m[0][2], m[0][0]), 0.0F};
    }
    const Vec3 degrees = glm::degrees(radians);
    return {WrapAngle(degrees.x), WrapAngle(degrees.y), WrapAngle(degrees.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0.0F)) {
        return {};
    }
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0.0F)) {
        // `up` gave no sideways direction; with `forward` straight up, z.x is 0 and Right is
        // taken.
        x = std::abs(z.x) < 0.5F ? Axis::Right : Axis::Forward;
    }
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    const float turn = Repeat(to - from, FullTurn);
    return turn > HalfTurn ? turn - FullTurn : turn;
}

bool Approximately(float a, float b) {
    constexpr float Tolerance = 1e-6F;
    // The tolerance scales with the larger magnitude, so near zero it vanishes: 0 and 1e-9 are not
    // equal.
    return std::abs(a - b) <= Tolerance * std::max(std::abs(a), std::abs(b));
}

int RoundToInt(float value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) {
        return 0;
    }
    // Clamped as a double because a float cannot hold the largest int and would round it up past
    // the range.
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

std::optional<Color> Color::Parse(std::string_view text) {
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#RRGGBB").size())) {
        return std::nullopt;
    }

    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "#12345G" ends early and is
    // refused.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    // "#FF000080" splits into 0xFF0000 and an alpha of 128 / 255.
    return hasAlpha ? Hex(bits >> 8U, static_cast<float>(bits & 0xFFU) / 255.0F) : Hex(bits);
}

} // namespace Engine
