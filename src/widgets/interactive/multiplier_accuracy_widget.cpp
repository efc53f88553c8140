/*
 * Swings an arrow along a curve by running a time forwards and backwards between 0 and 1, and
 * turns the arrow's angle into a multiplier.
 */
#include "widgets/interactive/multiplier_accuracy_widget.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void MultiplierAccuracyWidget::StartWidget() {
    ResetWidget();
    ResumeWidget();
}

// Leaves `_isPlaying` alone, so a running arrow carries on from the start of the curve.
void MultiplierAccuracyWidget::ResetWidget() {
    _animationTime = 0.0F;
    _side = 1.0F;
    PointArrow();
}

void MultiplierAccuracyWidget::OnFrame() {
    if (!_isPlaying) {
        return;
    }
    _animationTime += Time::Delta() * _side;
    // Only the end ahead is tested. After turning at 1.02, a time of 1.01 on the next frame
    // doesn't turn it again.
    if (_side > 0.0F ? _animationTime >= 1.0F : _animationTime <= 0.0F) {
        _side = -_side;
    }
    PointArrow();
}

void MultiplierAccuracyWidget::PointArrow() const {
    arrowPivot->SetLocalEuler({0.0F, 0.0F, angleLimits.Evaluate(_animationTime * arrowMovementSpeed)});
}

float MultiplierAccuracyWidget::GetMultiplier() const {
    // The angle comes back from a quaternion, so an arrow resting on a limit may read a hair beyond it.
    constexpr float Tolerance = 0.001F;
    // Measured as a signed difference from 0, so 350 degrees matches a sector that holds -10.
    const float angle = DeltaAngle(0.0F, arrowPivot->LocalEuler().z);
    for (const auto& [limits, multiplier] : multiplierParts) {
        if (angle + Tolerance >= std::min(limits.x, limits.y) && angle - Tolerance <= std::max(limits.x, limits.y)) {
            return multiplier;
        }
    }
    return 1.0F;
}

} // namespace Tovarin::UI::Widgets
