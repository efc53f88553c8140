#pragma once

namespace Engine {

/// Each family comes as in, out and in-out, in that order.
enum class Ease {
    // clang-format off
    Linear,
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
    // clang-format on
};

/// Maps progress in [0, 1] to eased progress: 0 at 0, 1 at 1, and possibly beyond either in between.
float Evaluate(Ease ease, float progress);

} // namespace Engine
