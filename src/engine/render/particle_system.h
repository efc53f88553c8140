#pragma once

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace Engine {

/// Where particles start, within `shapeSize` about the object.
enum class EmitterShape {
    Box,
    Sphere,    ///< On its surface; they fly outwards.
    Rectangle, ///< On the outline of the x-y rectangle; they fly outwards.
};

/// Each particle draws its own value from between the two.
struct ParticleRange {
    float min = 0.0F;
    float max = 0.0F;
};

/// Lengths and directions are in the object's own space, so the same effect fits a canvas when its object is scaled
/// up. Only `gravity` always points down the world's y axis.
struct ParticleSettings {
    bool playOnEnable = false;
    bool isLooping = false;
    float duration = 1.0F; ///< Seconds of emission, or of one loop.
    int burst = 0;         ///< Particles at the start of each loop.
    float rate = 0.0F;     ///< Particles a second.

    EmitterShape shape = EmitterShape::Box;
    Vec3 shapeSize{0.0F};
    Vec3 direction{0.0F, 1.0F, 0.0F}; ///< For a box.
    float spread = 0.0F;              ///< Degrees by which a particle may stray; 180 is every way.

    ParticleRange lifetime{1.0F, 1.0F};
    ParticleRange speed{1.0F, 1.0F};
    ParticleRange size{0.2F, 0.2F}; ///< The width; the height follows from the sprite.
    ParticleRange spin{};           ///< Degrees a second. Spinning particles start at any angle.
    float endScale = 1.0F;          ///< Of the size, at the end of life.
    float gravity = 0.0F;
    float drag = 0.0F;    ///< The share of its speed that a particle loses in a second, roughly.
    float flutter = 0.0F; ///< Tumbles a second, as of confetti.
    float fadeIn = 0.0F;  ///< Shares of the lifetime.
    float fadeOut = 0.3F;

    SpriteHandle sprite{}; ///< None: plain squares.
    Color startColor{1.0F, 1.0F, 1.0F, 1.0F};
    std::vector<Color> palette{}; ///< Each particle multiplies `startColor` by one of these.
    bool isAdditive = false;

    bool followsObject = false; ///< Particles move with the object instead of staying where they were let go.
    bool usesRealTime = false;
};

/// Emits and draws particles, in the scene or under a canvas. It has a generator of its own, so effects never
/// disturb the game's seeded randomness. Switching it off stops and clears it, without a notice.
class ParticleSystem : public Drawable {
public:
    ParticleSettings settings;
    /// Raised once emission has ended, by itself or through `Stop`, and the last particle has died.
    Event<> OnStopped;

    ParticleSystem();

    /// Starts emitting, unless it is emitting already.
    void Play();
    /// Stops emitting; the particles that are out live on.
    void Stop();
    /// Removes the particles that are out.
    void Clear() { _particles.clear(); }

    bool IsEmitting() const { return _isEmitting; }
    /// Emitting, or with particles still out.
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Draw(TriangleBatch& batch, const DrawView& view) override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float phase;
        float age;
        float lifetime;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Move(float seconds);
    void RunEmitter(float seconds);
    void Emit(int count);
    /// A start on the shape and the way to fly from there.
    Ray PickStart();
    float Pick(ParticleRange range) { return _random.Range(range.min, range.max); }

    std::vector<Particle> _particles;
    RandomGenerator _random;
    bool _isEmitting = false;
    bool _owesNotice = false;
    bool _owesBurst = false;
    float _loopTime = 0.0F;
    float _owedParticles = 0.0F;
};

} // namespace Engine
