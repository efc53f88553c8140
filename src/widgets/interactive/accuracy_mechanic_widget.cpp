/*
 * Moves a pin back and forth over a bar and scores each press by the pin's distance from the
 * middle of the band. Pin and band share one scale, from 0 to 1 along the bar. Each frame places
 * the pin first and then reads the press, so the score fits the position just set.
 */
#include "widgets/interactive/accuracy_mechanic_widget.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void AccuracyMechanicWidget::OnEnable() {
    Redraw();
    // A quarter of a loop ahead, the pin starts in the middle.
    _pinMovementTime = Time::Now() - pinLoopDuration / 4.0F;
    if (autoRandomPosition) {
        SetRandomCorrectAreaPosition();
    }
}

void AccuracyMechanicWidget::SetCorrectAreaPosition(float position) {
    // The argument is a share of the room left to the band, not the value stored: at a width of
    // 0.25, 0 is stored as 0.125 and 1 as 0.875.
    const float halfWidth = Clamp01(correctAreaWidth) / 2.0F;
    correctAreaPosition = Lerp(halfWidth, 1.0F - halfWidth, position);
    Redraw();
}

void AccuracyMechanicWidget::SetRandomCorrectAreaPosition() {
    SetCorrectAreaPosition(Random::Value());
}

void AccuracyMechanicWidget::Redraw() const {
    gradientColorImage->backColor = falseAreaColor;
    gradientColorImage->foreColor = correctAreaColor;
    gradientColorImage->foreColorPosition = correctAreaPosition;
    gradientColorImage->foreColorWidth = correctAreaWidth;
    gradientColorImage->foreColorSolidifyFactor = correctAreaSolidifyFactor;
    gradientColorImage->MarkDirty();
}

void AccuracyMechanicWidget::OnFrame() {
    const float loops = pinLoopDuration > 0.0F ? Time::Since(_pinMovementTime) / pinLoopDuration : 0.0F;
    _lastMovementFactor = PingPong(2.0F * loops, 1.0F);
    const Ref<RectTransform> pin = RectOf(*pinImage);
    pin->SetAnchoredPosition(
        {(_lastMovementFactor - 0.5F) * RectOf(*gradientColorImage)->Size().x, pin->AnchoredPosition().y});

    if (Input::WasPressed()) {
        // Scored before the band moves, or the press would be judged against the next position.
        OnUserClicked.Raise(Accuracy());
        if (autoRandomPosition) {
            SetRandomCorrectAreaPosition();
        }
    }
}

float AccuracyMechanicWidget::Accuracy() const {
    const float miss = std::abs(_lastMovementFactor - correctAreaPosition);
    const float closeness = 1.0F - Progress(miss, correctAreaWidth / 2.0F);
    // With a half width of 0.125, a miss of 0.05 gives a closeness of 0.6. Testing for 0 first
    // keeps a pin outside the band at 0 whatever the solidify factor.
    return closeness > 0.0F ? Progress(closeness, 1.0F - Clamp01(correctAreaSolidifyFactor)) : 0.0F;
}

} // namespace Tovarin::UI::Widgets
