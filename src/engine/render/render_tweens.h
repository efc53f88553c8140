#pragma once

#include "engine/tween/tween.h"

/// Tweens of what is drawn. The component is the tween's target.
namespace Engine {

class Light;
class MeshRenderer;
class SpriteRenderer;

Tween TweenIntensity(const Ref<Light>& light, float to, float duration);
Tween TweenColor(const Ref<SpriteRenderer>& sprite, Color to, float duration);
/// Changes the alpha alone.
Tween TweenFade(const Ref<SpriteRenderer>& sprite, float to, float duration);
/// Changes this renderer's own colour for one slot; the material stays as it is.
Tween TweenColor(const Ref<MeshRenderer>& renderer, int slot, Color to, float duration);

} // namespace Engine
