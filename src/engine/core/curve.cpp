/*
 * Builds two-key curves and evaluates curves by blending the two keys around a time, each with its
 * slope on the facing side.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace Engine {

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // A span of zero or less gets a level slope instead of a division by zero.
    const float slope = endTime > startTime ? (endValue - startValue) / (endTime - startTime) : 0.0F;
    return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{startTime, startValue}, {endTime, endValue}};
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0F;
    }
    // Finds the first key later than `time`, so of keys that share a time the last one counts and
    // `span` stays above 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) {
        return next->value;
    }
    const Key& previous = *std::prev(next);
    if (next == _keys.end()) {
        return previous.value;
    }

    // Cubic Hermite interpolation.
    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span;
    const float u = 1.0F - t;
    // Eased from (0, 0) to (1, 1), time 0.25 gives 0.0625 * 2.5 = 0.15625.
    return u * u * ((1.0F + 2.0F * t) * previous.value + t * span * previous.outSlope) +
           t * t * ((1.0F + 2.0F * u) * next->value - u * span * next->inSlope);
}

} // namespace Engine
