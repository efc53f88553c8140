/*
 * Turns linear progress into eased progress: Evaluate splits an Ease into a family and a side, and
 * derives the out and in-out forms from the family's ease-in curve.
 */
#include "engine/tween/ease.h"

#include "engine/core/math.h"

namespace Engine {

namespace {
// In the same order as the families in Ease, which Evaluate relies on when it casts.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Side { In, Out, InOut };
constexpr int SidesPerFamily = 3;

/// Four parabolas, each lower and shorter than the last.
float BounceOut(float t) {
    constexpr float Width = 2.75F;
    // Each arc reaches 1 where it meets the next: at x = 2, 0.25 + 0.75 and 0.0625 + 0.9375.
    const auto arc = [x = t * Width](float middle, float top) { return (x - middle) * (x - middle) + top; };
    if (t < 1.0F / Width) {
        return arc(0.0F, 0.0F);
    }
    if (t < 2.0F / Width) {
        return arc(1.5F, 0.75F);
    }
    return t < 2.5F / Width ? arc(2.25F, 0.9375F) : arc(2.625F, 0.984375F);
}

float EaseIn(Family family, float t) {
    constexpr float Overshoot = 1.70158F;
    constexpr float ElasticPeriod = 0.3F;
    switch (family) {
    case Family::Sine: return 1.0F - std::cos(t * Pi / 2.0F);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10.0F * (t - 1.0F));
    case Family::Circ: return 1.0F - std::sqrt(1.0F - t * t);
    case Family::Elastic: return std::exp2(10.0F * (t - 1.0F)) * std::cos((t - 1.0F) * 2.0F * Pi / ElasticPeriod);
    case Family::Back: return t * t * ((Overshoot + 1.0F) * t - Overshoot);
    case Family::Bounce: break;
    }
    return 1.0F - BounceOut(1.0F - t);
}
} // namespace

float Evaluate(Ease ease, float progress) {
    // The ends return early because some curves miss them: Expo gives 2^-10 at 0, not 0.
    if (ease == Ease::Linear || progress <= 0.0F || progress >= 1.0F) {
        return Clamp01(progress);
    }
    // OutCubic has index 7: 7 / 3 is Cubic and 7 % 3 is Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / SidesPerFamily);
    switch (static_cast<Side>(index % SidesPerFamily)) {
    case Side::In: return EaseIn(family, progress);
    case Side::Out: return 1.0F - EaseIn(family, 1.0F - progress);
    case Side::InOut: break;
    }
    // Each half is a half-size copy of the curve, the second turned about the middle: Quad at 0.75
    // gives 1 - 0.25 / 2 = 0.875.
    return progress < 0.5F ? EaseIn(family, 2.0F * progress) / 2.0F
                           : 1.0F - EaseIn(family, 2.0F - 2.0F * progress) / 2.0F;
}

} // namespace Engine
