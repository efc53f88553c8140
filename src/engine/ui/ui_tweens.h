#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

/// Tweens of the UI. The component that is passed is the tween's target.
namespace Engine {

Tween TweenFade(const Ref<Graphic>& graphic, float alpha, float duration);
Tween TweenFade(const Ref<CanvasGroup>& group, float alpha, float duration);
Tween TweenFill(const Ref<Image>& image, float amount, float duration);
Tween TweenSlider(const Ref<Slider>& slider, float value, float duration);

Tween TweenAnchoredPosition(const Ref<RectTransform>& rect, Vec2 to, float duration);
/// The same, with every step rounded to whole units.
Tween TweenAnchoredPositionSnapped(const Ref<RectTransform>& rect, Vec2 to, float duration);
/// Travels to `to` in `jumps` arcs that rise by `power`.
Tween TweenAnchoredJump(const Ref<RectTransform>& rect, Vec2 to, float power, int jumps, float duration);

} // namespace Engine
