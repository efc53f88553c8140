#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/ui/image.h"

namespace Tovarin::UI::Widgets {

/// "3, 2, 1, go" in pictures on the image of the same object; each swells and fades. Hidden while it is not counting.
class CountdownImageWidget : public Engine::Component {
public:
    /// Lowest number first.
    std::vector<Engine::SpriteHandle> numberSprites;
    /// There may be none.
    Engine::SpriteHandle finalSprite;
    /// The courses within one step, from the rest value at 0 to the end value at 1.
    Engine::Curve scaleAnimationCurve;
    float endScale = 1.5F;
    Engine::Curve alphaAnimationCurve;
    float endAlpha = 0.0F;
    float numberDuration = 0.75F;
    float finalSpriteDuration = 0.75F;
    /// The image of the same object.
    Engine::Ref<Engine::Image> image;
    bool waitFinalSprite = false;
    /// Game time; negative while no countdown runs.
    double countdownStartTime = -1.0;
    /// The numbers and the final picture.
    float countdownTotalDuration = 0.0F;

    /// Raised once for each countdown.
    Engine::Event<> OnCountdownFinished;

    /// Unless it is to wait for the final picture, the countdown counts as finished when that picture appears.
    void StartCountdown(bool waitFinalSprite);

private:
    void OnCreate() override;
    void OnFrame() override;

    void Show(const Engine::SpriteHandle& sprite, float phase) const;
    void Finish();

    bool _hasFinished = false;
};

} // namespace Tovarin::UI::Widgets
