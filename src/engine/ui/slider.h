#pragma once

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

/// A meter: shows a value within a range as a bar. The game moves it; the player cannot.
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop };

    /// Stretched over the value's share of its parent. There may be none.
    Ref<RectTransform> fillRect;
    /// Anchored at the value's share of its parent. There may be none.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    Event<float> OnValueChanged;

    float Value() const { return _value; }
    /// Held within the range, which starts at 0.
    void SetValue(float value);
    float NormalizedValue() const { return InverseLerp(0.0F, _maxValue, _value); }

    void SetMaxValue(float maxValue);

private:
    void OnEnable() override { Show(); }

    void Show() const;

    float _value = 0.0F;
    float _maxValue = 1.0F;
};

} // namespace Engine
