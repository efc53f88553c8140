/*
 * Pairs a getter that reads the slot's effective colour with a setter that writes only to the
 * renderer's override.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/mesh_renderer.h"

namespace Engine {

Tween TweenColor(const Ref<MeshRenderer>& renderer, int slot, Color to, float duration) {
    return TweenValue(
        renderer, [=] { return renderer->EffectiveMaterial(slot).color; },
        [=](Color color) { renderer->Override(slot).color = color; }, to, duration);
}

} // namespace Engine
