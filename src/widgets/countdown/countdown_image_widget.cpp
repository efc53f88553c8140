/*
 * Picks the picture and its phase from the time since the start, so no step counter is kept
 * between frames. Numbers run from the back of the list to the front, then comes the final sprite,
 * then the object is switched off.
 */
#include "widgets/countdown/countdown_image_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void CountdownImageWidget::OnCreate() {
    image = Object()->Get<Image>();
    // An object that was built switched off is created by its first countdown.
    Object()->SetActive(countdownStartTime >= 0.0);
}

void CountdownImageWidget::StartCountdown(bool waitFinalSprite) {
    this->waitFinalSprite = waitFinalSprite;
    _hasFinished = false;
    countdownStartTime = Time::Now();
    countdownTotalDuration =
        numberDuration * static_cast<float>(numberSprites.size()) + (finalSprite ? finalSpriteDuration : 0.0F);
    // The start time must be set by now: activation may run OnCreate, which would hide the object
    // again if the time were still negative.
    Object()->SetActive(true);
}

void CountdownImageWidget::OnFrame() {
    if (countdownStartTime < 0.0) {
        return;
    }
    const float elapsed = Time::Since(countdownStartTime);
    const float numbersDuration = numberDuration * static_cast<float>(numberSprites.size());

    if (elapsed < numbersDuration) {
        // Three numbers at 0.75 s: 1 s in, step is 1, the middle picture, a third of the way
        // through. The limit guards against a quotient that rounds up to the list's size.
        const std::size_t step = std::min(static_cast<std::size_t>(elapsed / numberDuration), numberSprites.size() - 1);
        Show(numberSprites[numberSprites.size() - 1 - step], elapsed / numberDuration - static_cast<float>(step));
    } else if (finalSprite && elapsed <= numbersDuration + finalSpriteDuration) {
        Show(finalSprite, Progress(elapsed - numbersDuration, finalSpriteDuration));
        // Reached on every frame of the final picture; Finish lets only the first call through to
        // the listeners.
        if (!waitFinalSprite) {
            Finish();
        }
    } else {
        // Hidden first, so that a listener can start the next countdown.
        countdownStartTime = -1.0;
        Object()->SetActive(false);
        Finish();
    }
}

void CountdownImageWidget::Show(const SpriteHandle& sprite, float phase) const {
    if (image->GetSprite() != sprite) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
    Object()->SetLocalScale(Lerp(1.0F, endScale, scaleAnimationCurve.Evaluate(phase)));
    image->SetAlpha(Lerp(1.0F, endAlpha, alphaAnimationCurve.Evaluate(phase)));
}

void CountdownImageWidget::Finish() {
    if (!std::exchange(_hasFinished, true)) {
        OnCountdownFinished.Raise();
    }
}

} // namespace Tovarin::UI::Widgets
