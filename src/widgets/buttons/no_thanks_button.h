#pragma once

#include "engine/ui/canvas.h"

namespace Tovarin::UI::Widgets {

/// Gives an offer a head start: the way to refuse it appears late, and takes taps only once it is fully there.
class NoThanksButton : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> parentCanvasGroup;
    bool playFadeInOnEnable = false;
    float fadeInDelay = 1.0F;
    float fadeInDuration = 1.0F;
    bool isFadeInAnimationActive = false;
    /// Game time.
    double fadeInAnimationStartTime = 0.0;

    void PlayFadeIn();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void Conceal();
};

} // namespace Tovarin::UI::Widgets
