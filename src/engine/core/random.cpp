/*
 * Derives its numbers from one 64-bit state that Next advances and scrambles. The other methods
 * shape its output, so an added or removed draw shifts what follows from the same seed.
 */
#include "engine/core/random.h"

#include <random>

namespace Engine {

std::uint64_t RandomGenerator::Next() {
    // SplitMix64.
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15ULL;
    bits = (bits ^ (bits >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    bits = (bits ^ (bits >> 27U)) * 0x94D049BB133111EBULL;
    return bits ^ (bits >> 31U);
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        // An empty range draws nothing and leaves the sequence where it was.
        return min;
    }
    // Widened first, as the span of two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomGenerator::Range(float min, float max) {
    // A float holds 24-bit integers exactly, so both 0 and 1 can be reached.
    constexpr std::uint64_t Steps = (1U << 24U) - 1;
    return std::lerp(min, max, static_cast<float>(Next() & Steps) / static_cast<float>(Steps));
}

Vec2 RandomGenerator::InsideUnitCircle() {
    const float angle = Range(0.0F, 2.0F * Pi);
    // The root spreads points evenly by area; without it they would crowd the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Range(0.0F, 1.0F));
}

Vec3 RandomGenerator::OnUnitSphere() {
    const float height = Range(-1.0F, 1.0F);
    const float angle = Range(0.0F, 2.0F * Pi);
    const float radius = std::sqrt(1.0F - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator(std::random_device{}());
    return generator;
}

} // namespace Engine
