#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <array>

namespace Engine {
class MeshRenderer;
}

namespace Jestrum {

/// Pulses two sets of bulbs on a model, one after the other, whenever it is switched on. Each set is a material slot.
class BulbAlternator : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float period = 0.0F;
    float phaseDifference = 0.0F;
    Engine::Ease ease = Engine::Ease::OutQuad;

    void StartLightAlternation();

protected:
    struct Bulb {
        int slot = 0;
        /// What the slot's own colour swings to.
        Engine::Color color;
    };

    virtual std::array<Bulb, 2> Bulbs() const = 0;

private:
    void OnEnable() override { StartLightAlternation(); }

    Engine::Routine AlternateRoutine();
    void Pulse(std::size_t index);

    std::array<Engine::Tween, 2> _pulses;
};

} // namespace Jestrum
