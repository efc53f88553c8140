/*
 * Runs a delay and a duration on one clock, read once per late frame, to start and stop the
 * particle systems gathered on creation.
 */
#include "widgets/effects/ui_particle_effect.h"

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void UIParticleEffect::OnCreate() {
    _allParticleSystems = Object()->GetAllInChildren<ParticleSystem>();
    Stop();
}

void UIParticleEffect::OnEnable() {
    Stop();
    if (playOnEnable) {
        Play();
    }
}

void UIParticleEffect::Play() {
    _isPlayActive = true;
    _playStartTime = Time::Now();
}

void UIParticleEffect::Stop() {
    _isPlayActive = false;
    _isParticleEmitting = false;
    for (const Ref<ParticleSystem>& system : _allParticleSystems) {
        system->Stop();
    }
}

void UIParticleEffect::OnLateFrame() {
    if (!_isPlayActive) {
        return;
    }
    const float elapsed = Time::Since(_playStartTime);
    // The exchange starts the systems once until `Stop` clears the flag. With a delay of 0.5 and a
    // duration of 2 they start at 0.5 seconds and stop at 2.5.
    if (elapsed >= playDelay && !std::exchange(_isParticleEmitting, true)) {
        for (const Ref<ParticleSystem>& system : _allParticleSystems) {
            system->Play();
        }
    }
    if (playDuration > 0.0F && elapsed >= playDuration + playDelay) {
        Stop();
    }
}

} // namespace Tovarin::UI::Widgets
