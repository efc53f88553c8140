#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace Tovarin::UI::Widgets {

/// One switch and one timer for all the particle systems of a tree, such as confetti.
class UIParticleEffect : public Engine::Component {
public:
    bool playOnEnable = false;
    float playDelay = 0.0F;
    /// At or below 0 it emits until it is stopped.
    float playDuration = -1.0F;

    void Play();
    /// The particles that are out live on.
    void Stop();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    bool _isPlayActive = false;
    bool _isParticleEmitting = false;
    double _playStartTime = 0.0;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _allParticleSystems;
};

} // namespace Tovarin::UI::Widgets
