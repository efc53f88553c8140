#include "engine/render/render_tweens.h"

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {

namespace {

/// `field` belongs to `target`, whose end is also the tween's.
template <class Value>
Tween TweenField(const Ref<Tracked>& target, Value& field, Value to, float duration) {
    return TweenValue(
        target, [&field] { return field; }, [&field](Value value) { field = value; }, to, duration);
}

} // namespace

Tween TweenIntensity(const Ref<Light>& light, float to, float duration) {
    return TweenField(light, light->intensity, to, duration);
}

Tween TweenColor(const Ref<SpriteRenderer>& sprite, Color to, float duration) {
    return TweenField(sprite, sprite->color, to, duration);
}

Tween TweenFade(const Ref<SpriteRenderer>& sprite, float to, float duration) {
    return TweenField(sprite, sprite->color.a, to, duration);
}

Tween TweenColor(const Ref<MeshRenderer>& renderer, int slot, Color to, float duration) {
    return TweenValue(
        renderer, [=] { return renderer->EffectiveMaterial(slot).color; },
        [=](Color color) { renderer->Override(slot).color = color; }, to, duration);
}

} // namespace Engine
