/*
 * Reveals a label by raising its limit of visible characters with game time. The start time
 * doubles as the running flag: StartAnimation sets it, and the end of a pass makes it negative.
 */
#include "widgets/countdown/animated_text_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void AnimatedTextWidget::OnCreate() {
    textMesh = Object()->Get<Text>();
    fullText = textMesh->GetText();
    textMesh->SetMaxVisibleCharacters(0);
}

void AnimatedTextWidget::OnEnable() {
    if (startOnEnable) {
        StartAnimation();
    }
}

void AnimatedTextWidget::StartAnimation() {
    animationStartTime = Time::Now();
    _characterCount = textMesh->CharacterCount();
    currentCharacterIndex = -1;
    textMesh->SetMaxVisibleCharacters(0);
}

void AnimatedTextWidget::OnFrame() {
    if (animationStartTime < 0.0 || Time::Since(animationStartTime) < startDelay) {
        return;
    }
    const float elapsed = Time::Since(animationStartTime) - startDelay;
    const auto count = static_cast<float>(_characterCount);
    // Ten letters at 0.1 s each: 0.35 s in, 3.5 is cut to 3 shown, so the last index is 2.
    const int shown = static_cast<int>(Progress(elapsed, timePerCharacter * count) * count);
    textMesh->SetMaxVisibleCharacters(shown);
    currentCharacterIndex = shown - 1;

    if (elapsed > timePerCharacter * (count + 1.0F) + endDelay) {
        animationStartTime = -1.0;
        // Restarting before the event means that listeners of a looping text find the next pass
        // already begun.
        if (loop) {
            StartAnimation();
        }
        OnAnimationFinished.Raise();
    }
}

} // namespace Tovarin::UI::Widgets
