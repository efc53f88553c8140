/*
 * Starts an endless colour tween on each of two material slots, the second one phaseDifference
 * seconds after the first.
 */
#include "game/core/room/bulb_alternator.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_tweens.h"

namespace Jestrum {

void BulbAlternator::StartLightAlternation() {
    // Drops an earlier start that is still waiting, so that its late Pulse(1) cannot restart the
    // second set out of step.
    StopAllRoutines();
    StartRoutine(AlternateRoutine());
}

Engine::Routine BulbAlternator::AlternateRoutine() {
    Pulse(0);
    co_await Engine::Seconds(phaseDifference);
    Pulse(1);
}

void BulbAlternator::Pulse(std::size_t index) {
    Engine::Tween& pulse = _pulses[index];
    if (pulse.IsActive()) {
        // A second tween would start from a half-faded colour and fight the first.
        pulse.Restart();
        return;
    }

    const Bulb bulb = Bulbs()[index];
    // Yoyo runs the tween there and back, so a full swing takes twice `period`: 0.5 gives one
    // second.
    pulse = Engine::TweenColor(meshRenderer, bulb.slot, bulb.color, period)
                .SetEase(ease)
                .SetLoops(Engine::Tween::Forever, Engine::LoopType::Yoyo);
}

} // namespace Jestrum
