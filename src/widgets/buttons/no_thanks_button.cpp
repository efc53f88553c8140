/*
 * Hides a canvas group, then raises its alpha frame by frame after a delay, and lets it take input
 * again at the end.
 */
#include "widgets/buttons/no_thanks_button.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

void NoThanksButton::PlayFadeIn() {
    Conceal();
    isFadeInAnimationActive = true;
    fadeInAnimationStartTime = Engine::Time::Now();
}

void NoThanksButton::OnCreate() {
    // With no fade duration the group is left as it was built until PlayFadeIn conceals it.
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
    // Negative during the delay. With the defaults, 1.5 s after the start gives 0.5, half of the
    // fade.
    const float fading = static_cast<float>(Engine::Time::Now() - fadeInAnimationStartTime) - fadeInDelay;
    if (!isFadeInAnimationActive || fading < 0.0F) {
        return;
    }

    parentCanvasGroup->SetAlpha(Engine::Progress(fading, fadeInDuration));
    if (fading >= fadeInDuration) {
        parentCanvasGroup->SetInteractable(true);
        isFadeInAnimationActive = false;
    }
}

void NoThanksButton::Conceal() {
    parentCanvasGroup->SetAlpha(0.0F);
    parentCanvasGroup->SetInteractable(false);
}

} // namespace Tovarin::UI::Widgets
