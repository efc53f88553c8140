#include "widgets/countdown/countdown_image_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void CountdownImageWidget::OnCreate() {
    _image = Object()->Get<Image>();
    // An object that was built switched off is created by its first countdown.
    Object()->SetActive(_countdownStartTime.has_value());
}

void CountdownImageWidget::StartCountdown(bool waitFinalSprite) {
    _waitFinalSprite = waitFinalSprite;
    _hasFinished = false;
    _countdownStartTime = Time::Now();
    Object()->SetActive(true);
}

void CountdownImageWidget::OnFrame() {
    if (!_countdownStartTime) {
        return;
    }
    const float elapsed = Time::Since(*_countdownStartTime);
    const float numbersDuration = numberDuration * static_cast<float>(numberSprites.size());

    if (elapsed < numbersDuration) {
        const std::size_t step = std::min(static_cast<std::size_t>(elapsed / numberDuration), numberSprites.size() - 1);
        Show(numberSprites[numberSprites.size() - 1 - step], elapsed / numberDuration - static_cast<float>(step));
    } else if (finalSprite && elapsed <= numbersDuration + finalSpriteDuration) {
        Show(finalSprite, Progress(elapsed - numbersDuration, finalSpriteDuration));
        if (!_waitFinalSprite) {
            Finish();
        }
    } else {
        // Hidden first, so that a listener can start the next countdown.
        _countdownStartTime.reset();
        Object()->SetActive(false);
        Finish();
    }
}

void CountdownImageWidget::Show(const SpriteHandle& sprite, float phase) const {
    if (_image->GetSprite() != sprite) {
        _image->SetSprite(sprite);
        _image->SetNativeSize();
    }
    Object()->SetLocalScale(Lerp(1.0F, endScale, scaleAnimationCurve.Evaluate(phase)));
    _image->SetAlpha(Lerp(1.0F, endAlpha, alphaAnimationCurve.Evaluate(phase)));
}

void CountdownImageWidget::Finish() {
    if (!std::exchange(_hasFinished, true)) {
        OnCountdownFinished.Raise();
    }
}

} // namespace Tovarin::UI::Widgets
