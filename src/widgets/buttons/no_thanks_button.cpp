#include "widgets/buttons/no_thanks_button.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

void NoThanksButton::PlayFadeIn() {
    Conceal();
    _isFadeInAnimationActive = true;
    _fadeInAnimationStartTime = Engine::Time::Now();
}

void NoThanksButton::OnCreate() {
    if (fadeInDuration > 0.0F) {
        Conceal();
    }
}

void NoThanksButton::OnEnable() {
    if (playFadeInOnEnable) {
        PlayFadeIn();
    }
}

void NoThanksButton::OnFrame() {
    const float fading = static_cast<float>(Engine::Time::Now() - _fadeInAnimationStartTime) - fadeInDelay;
    if (!_isFadeInAnimationActive || fading < 0.0F) {
        return;
    }

    parentCanvasGroup->SetAlpha(Engine::Progress(fading, fadeInDuration));
    if (fading >= fadeInDuration) {
        parentCanvasGroup->SetInteractable(true);
        _isFadeInAnimationActive = false;
    }
}

void NoThanksButton::Conceal() {
    parentCanvasGroup->SetAlpha(0.0F);
    parentCanvasGroup->SetInteractable(false);
}

} // namespace Tovarin::UI::Widgets
