#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

/// An authored function of time: cubic pieces between keys, level before the first key and after the last.
class Curve {
public:
    struct Key {
        float time = 0.0F;
        float value = 0.0F;
        /// Slopes on either side of the key; level by default, which eases in and out.
        float inSlope = 0.0F;
        float outSlope = 0.0F;
    };

    Curve() = default;
    /// The keys are in order of time.
    Curve(std::initializer_list<Key> keys) : _keys(keys) {}

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    /// As an ease: 1 stands for the time of the last key.
    float EvaluateAtShare(float share) const { return _keys.empty() ? 0.0F : Evaluate(share * _keys.back().time); }
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

} // namespace Engine
