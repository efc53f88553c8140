/*
 * Runs three tweens of equal length side by side, then waits in a coroutine and destroys the
 * object they act on.
 */
#include "game/core/card_round/screen/pop_up_text_object.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"

namespace Jestrum {
namespace {

constexpr float Rise = 4.0F;
constexpr float EndScale = 0.5F;
constexpr float FloatDuration = 2.0F;
// Outlasts the tweens by 0.2 seconds, so they end before their target is destroyed.
constexpr float Lifetime = 2.2F;

} // namespace

Engine::Routine PopUpTextObject::FloatAway() {
    const auto sprite = Object()->Get<Engine::SpriteRenderer>();
    Engine::TweenMove(Object(), Object()->Position() + Engine::Axis::Up * Rise, FloatDuration);
    Engine::TweenScale(Object(), EndScale, FloatDuration);
    // Starts from the sprite's own alpha, so a half-transparent one does not flash.
    Engine::TweenValue(sprite, sprite->color.a, 0.0F, FloatDuration,
                       [sprite](float alpha) { sprite->color.a = alpha; });

    co_await Engine::Seconds(Lifetime);
    Engine::Destroy(Engine::Ref(Object()));
}

} // namespace Jestrum
