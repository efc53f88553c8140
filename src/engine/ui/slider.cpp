/*
 * Clamps a value to its range and shows its share by moving the anchors of the bar and the handle.
 */
#include "engine/ui/slider.h"

namespace Engine {

void Slider::SetValue(float value) {
    const float previous = std::exchange(_value, std::clamp(value, 0.0F, _maxValue));
    // Runs even for an unchanged value, since a new maximum alters its share.
    Show();
    if (_value != previous) {
        OnValueChanged.Raise(_value);
    }
}

void Slider::SetMaxValue(float maxValue) {
    _maxValue = std::max(0.0F, maxValue);
    // Clamps again: lowering the maximum to 5 turns a value of 8 into 5 and raises the event.
    SetValue(_value);
}

void Slider::Show() const {
    const int axis = direction == Direction::BottomToTop ? 1 : 0;
    const bool isReversed = direction == Direction::RightToLeft;
    const float tip = isReversed ? 1.0F - NormalizedValue() : NormalizedValue();

    // From right to left, a share of 0.25 puts the left anchor at 0.75, so the bar covers the
    // right quarter.
    if (fillRect) {
        Rect anchors{Vec2(0.0F), Vec2(1.0F)};
        (isReversed ? anchors.min : anchors.max)[axis] = tip;
        fillRect->SetAnchors(anchors.min, anchors.max);
    }
    if (handleRect) {
        Vec2 anchor(0.5F);
        anchor[axis] = tip;
        handleRect->SetAnchor(anchor);
    }
}

} // namespace Engine
