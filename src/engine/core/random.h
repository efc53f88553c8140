#pragma once

#include "engine/core/math.h"

#include <cstdint>

namespace Engine {

/// A small, fast generator whose sequence depends on its seed alone, on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next();
    /// From `min` up to, but without, `max`; `min` when the range is empty.
    int Range(int min, int max);
    /// From `min` to `max`, both included.
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();

private:
    std::uint64_t _state;
};

/// The generator that the game's rules share. What only decorates keeps a generator of its own, so that a run is the
/// same with drawing on and off. Main thread only.
namespace Random {

RandomGenerator& Shared();
inline void Seed(std::uint64_t seed) {
    Shared() = RandomGenerator(seed);
}

inline int Range(int min, int max) {
    return Shared().Range(min, max);
}
inline float Range(float min, float max) {
    return Shared().Range(min, max);
}
/// From 0 to 1, both included.
inline float Value() {
    return Range(0.0F, 1.0F);
}
inline Vec2 InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
inline Vec3 OnUnitSphere() {
    return Shared().OnUnitSphere();
}

} // namespace Random

} // namespace Engine
