/*
 * Recycles particle effects instead of building one for each use. An effect taken with Get is
 * switched on, and when its particles stop it hands itself to its owner, where Release parks it,
 * switched off, under the pool's object.
 */
#include "game/core/room/particle_pool.h"

#include "engine/render/particle_system.h"
#include "utilities/extensions.h"

namespace Jestrum {

void PooledParticle::OnCreate() {
    particles->OnStopped.Subscribe(this, &PooledParticle::ParticlesStopped);
}

void PooledParticle::ParticlesStopped() {
    // An effect that was given no owner just stops.
    if (_owner) {
        _owner->ReleaseParticle(this);
    }
}

namespace Idle {

using namespace Engine;

void ParticlePool::OnCreate() {
    Korvath::Utilities::Extensions::Prefill(*this, WarmCount);
}

Ref<ParticleSystem> ParticlePool::GetParticle() {
    return Get().particles;
}

PooledParticle& ParticlePool::Get() {
    if (_kept.empty()) {
        // A new effect passes through the list too, so both cases leave by the same code below.
        _kept.push_back(Instantiate(pooledParticlePrefab, Object()));
        _kept.back()->SetOwner(this);
    }

    PooledParticle& particle = *_kept.back();
    _kept.pop_back();
    particle.Object()->SetActive(true);
    return particle;
}

void ParticlePool::Release(PooledParticle& particle) {
    if (std::ranges::find(_kept, Ref(particle)) != _kept.end()) {
        throw Error("An effect was given back to its pool twice.");
    }

    particle.Object()->SetParent(Object());
    particle.Object()->SetActive(false);
    // With 20 effects already kept, the next one to return is destroyed.
    if (_kept.size() < MaxKept) {
        _kept.emplace_back(particle);
    } else {
        Destroy(Ref(particle.Object()));
    }
}

} // namespace Idle
} // namespace Jestrum
