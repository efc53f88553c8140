/*
 * Builds tweens for UI components in two ways. Plain properties go through `TweenProperty`, which
 * pairs a getter with a setter, while the position tweens that need extra arithmetic on each step
 * supply their own function to `Tween::Create`.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/transform_tweens.h"

namespace Engine {
namespace {

// `Value` is deduced from the getter, the setter and `to` together, so the three must agree
// exactly, and `Target` must be the class that declares both methods.
template <class Target, class Value>
Tween TweenProperty(const Ref<Target>& target, Value (Target::*get)() const, void (Target::*set)(Value), Value to,
                    float duration) {
    return TweenValue<Value>(
        target, [target, get] { return (*target.*get)(); }, [target, set](Value value) { (*target.*set)(value); }, to,
        duration);
}

} // namespace

Tween TweenFade(const Ref<Graphic>& graphic, float alpha, float duration) {
    return TweenProperty(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

Tween TweenFade(const Ref<CanvasGroup>& group, float alpha, float duration) {
    return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween TweenFill(const Ref<Image>& image, float amount, float duration) {
    return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, duration);
}

Tween TweenSlider(const Ref<Slider>& slider, float value, float duration) {
    return TweenProperty(slider, &Slider::Value, &Slider::SetValue, value, duration);
}

Tween TweenAnchoredPosition(const Ref<RectTransform>& rect, Vec2 to, float duration) {
    return TweenProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, duration);
}

Tween TweenAnchoredPositionSnapped(const Ref<RectTransform>& rect, Vec2 to, float duration) {
    return Tween::Create(rect, duration, [=]() -> Tween::Apply {
        // The start is read when the outer function runs, not when the tween is requested, and the
        // inner function keeps it for all later steps.
        return [=, from = rect->AnchoredPosition()](float progress) {
            // Rounds only what is written: from 0 to 10, a progress of 0.33 sets 3. The next step
            // starts from `from` again, so rounding errors do not add up.
            rect->SetAnchoredPosition(glm::round(LerpUnclamped(from, to, progress)));
        };
    });
}

Tween TweenAnchoredJump(const Ref<RectTransform>& rect, Vec2 to, float power, int jumps, float duration) {
    return Tween::Create(rect, duration, [=]() -> Tween::Apply {
        return [=, from = rect->AnchoredPosition()](float progress) {
            // The height is added to a point on the straight path and not to the current position,
            // so one step's rise is not carried into the next.
            rect->SetAnchoredPosition(LerpUnclamped(from, to, progress) +
                                      Vec2(0.0F, power * JumpHeight(progress, jumps)));
        };
    });
}

} // namespace Engine
