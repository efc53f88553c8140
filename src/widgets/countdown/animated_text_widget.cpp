#include "widgets/countdown/animated_text_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void AnimatedTextWidget::OnCreate() {
    _textMesh = Object()->Get<Text>();
    _textMesh->SetMaxVisibleCharacters(0);
}

void AnimatedTextWidget::OnEnable() {
    if (startOnEnable) {
        StartAnimation();
    }
}

void AnimatedTextWidget::StartAnimation() {
    _animationStartTime = Time::Now();
    _characterCount = _textMesh->CharacterCount();
    _textMesh->SetMaxVisibleCharacters(0);
}

void AnimatedTextWidget::OnFrame() {
    if (!_animationStartTime || Time::Since(*_animationStartTime) < startDelay) {
        return;
    }
    const float elapsed = Time::Since(*_animationStartTime) - startDelay;
    const auto count = static_cast<float>(_characterCount);
    _textMesh->SetMaxVisibleCharacters(static_cast<int>(Progress(elapsed, timePerCharacter * count) * count));

    if (elapsed > timePerCharacter * (count + 1.0F) + endDelay) {
        _animationStartTime.reset();
        if (loop) {
            StartAnimation();
        }
        OnAnimationFinished.Raise();
    }
}

} // namespace Tovarin::UI::Widgets
