#pragma once

#include "engine/scene/scene.h"
#include "utilities/static_instance.h"

namespace Engine {
class ParticleSystem;
}

namespace Jestrum::Idle {
class ParticlePool;
}

namespace Jestrum {

/// An effect that goes back to its pool by itself when its particles have stopped.
class PooledParticle : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particles;

    void SetOwner(const Engine::Ref<Idle::ParticlePool>& owner) { _owner = owner; }

private:
    void OnCreate() override;
    void ParticlesStopped();

    Engine::Ref<Idle::ParticlePool> _owner;
};

} // namespace Jestrum

namespace Jestrum::Idle {

/// Lends out copies of one particle effect.
class ParticlePool : public Engine::Component {
public:
    static constexpr int WarmCount = 5;
    static constexpr std::size_t MaxKept = 20;

    Engine::Template<PooledParticle> pooledParticlePrefab;

    /// Switched on, but not yet playing.
    Engine::Ref<Engine::ParticleSystem> GetParticle();
    void ReleaseParticle(const Engine::Ref<PooledParticle>& particle) { Release(*particle); }

    /// The effect that came back last, or a new one.
    PooledParticle& Get();
    /// Throws when the effect is in the pool already.
    void Release(PooledParticle& particle);

private:
    void OnCreate() override;

    std::vector<Engine::Ref<PooledParticle>> _kept;
};

/// The effects that mark a change in the room.
class ParticlesController : public Korvath::Utilities::StaticInstance<ParticlesController> {
public:
    Engine::Ref<ParticlePool> pofPool;
    Engine::Ref<ParticlePool> confettiPool;
};

} // namespace Jestrum::Idle
