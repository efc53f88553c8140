/*
 * Simulates particles on the CPU and draws each as one sprite turned to the viewer. Every frame
 * ages and moves the particles that are out, then emits new ones, and finally checks whether the
 * end is to be announced. Particles live in the object's space if they follow it and in world
 * space otherwise; emission, gravity and drawing must agree on this.
 */
#include "engine/render/particle_system.h"

#include "engine/core/time.h"
#include "engine/render/triangle_batch.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

constexpr int MostParticles = 1000;

std::uint64_t systemsMade = 0;

/// One figure for how much an object is enlarged, which a flattened axis does not spoil.
float LargestScale(const SceneObject& object) {
    const Vec3 scale = glm::abs(object.WorldScale());
    // Depth is left out: only x and y count.
    return std::max(scale.x, scale.y);
}

} // namespace

// Each system gets the next number as its seed, so systems made one after another do not share a
// sequence.
ParticleSystem::ParticleSystem() : _random(++systemsMade) {}

void ParticleSystem::Play() {
    if (!_isEmitting) {
        _isEmitting = true;
        // Play only records what is owed: the burst comes with the next frame's emission, and the
        // notice once the system has run dry.
        _owesNotice = true;
        _owesBurst = true;
        _loopTime = 0.0F;
        _owedParticles = 0.0F;
    }
}

void ParticleSystem::Stop() {
    _isEmitting = false;
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (settings.playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    Stop();
    Clear();
    _owesNotice = false;
}

void ParticleSystem::OnFrame() {
    const float seconds = settings.usesRealTime ? Time::RealDelta() : Time::Delta();
    Move(seconds);
    if (_isEmitting) {
        RunEmitter(seconds);
    }
    // The flag is cleared before the event is raised, so a handler may call `Play` and be owed a
    // new notice. While the system is playing, the exchange is not reached and the flag survives.
    if (!IsPlaying() && std::exchange(_owesNotice, false)) {
        OnStopped.Raise();
    }
}

void ParticleSystem::Move(float seconds) {
    if (_particles.empty()) {
        return;
    }

    // For particles in the object's space, the world's down is turned back by the object's
    // rotation, so that they still fall downwards on screen. The others take on the object's scale
    // here, as their velocity and size did when emitted.
    const Vec3 down =
        settings.followsObject ? glm::conjugate(Object()->Rotation()) * -Axis::Up : -Axis::Up * LargestScale(*Object());
    // Exponential decay gives the same loss at any frame rate: a drag of 1 leaves about 37% of the
    // speed after one second.
    const float keptSpeed = std::exp(-settings.drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = (particle.velocity + down * settings.gravity * seconds) * keptSpeed;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmitter(float seconds) {
    if (std::exchange(_owesBurst, false)) {
        Emit(settings.burst);
    }

    // Fractions carry over between frames. At 30 a second and frames of 0.05 seconds, 1.5 are
    // owed: one is emitted now and two in the next frame.
    _owedParticles += settings.rate * seconds;
    Emit(static_cast<int>(_owedParticles));
    _owedParticles -= std::floor(_owedParticles);

    _loopTime += seconds;
    if (_loopTime >= settings.duration) {
        // Time beyond the duration is dropped, and the next loop's burst comes with the following
        // frame.
        _loopTime = 0.0F;
        _isEmitting = settings.isLooping;
        _owesBurst = true;
    }
}

void ParticleSystem::Emit(int count) {
    // Whatever exceeds the limit is dropped, not postponed. A count of zero or less emits nothing.
    for (count = std::min(count, MostParticles - ParticleCount()); count > 0; --count) {
        const Ray start = PickStart();
        // A random direction at right angles to the flight; tilting towards it by `strayAngle`
        // keeps the result at unit length. The square root stops particles from crowding round the
        // middle of the cone.
        const Vec3 stray = Normalized(glm::cross(start.direction, _random.OnUnitSphere()));
        const float strayAngle = glm::radians(settings.spread) * std::sqrt(Pick({0.0F, 1.0F}));

        Particle particle{};
        particle.position = start.origin;
        particle.velocity =
            (start.direction * std::cos(strayAngle) + stray * std::sin(strayAngle)) * Pick(settings.speed);
        particle.size = Pick(settings.size);
        particle.spin = glm::radians(Pick(settings.spin));
        particle.phase = Pick({0.0F, 2.0F * Pi});
        particle.angle = particle.spin != 0.0F ? Pick({0.0F, 2.0F * Pi}) : 0.0F;
        particle.lifetime = Pick(settings.lifetime);
        particle.color = settings.startColor;
        if (!settings.palette.empty()) {
            particle.color =
                particle.color * settings.palette[_random.Range(0, static_cast<int>(settings.palette.size()))];
        }

        // Leaving the object's space happens once, at birth, so later movement of the object does
        // not drag these along. The zero in the velocity's fourth component keeps the object's
        // position out of it.
        if (!settings.followsObject) {
            particle.position = Object()->TransformPoint(particle.position);
            particle.velocity = Object()->WorldMatrix() * Vec4(particle.velocity, 0.0F);
            particle.size *= LargestScale(*Object());
        }
        _particles.push_back(particle);
    }
}

Ray ParticleSystem::PickStart() {
    const Vec3 half = settings.shapeSize * 0.5F;
    Vec3 point(Pick({-half.x, half.x}), Pick({-half.y, half.y}), Pick({-half.z, half.z}));

    if (settings.shape == EmitterShape::Sphere) {
        const Vec3 outwards = _random.OnUnitSphere();
        return {outwards * half, outwards};
    }
    if (settings.shape == EmitterShape::Rectangle) {
        // Picks a pair of sides in proportion to its length, for an even spread. With halves of 3
        // and 1, the left and right sides are chosen a quarter of the time. The point is then
        // pushed out to the side it was nearer to.
        const int axis = Pick({0.0F, half.x + half.y}) < half.y ? 0 : 1;
        Vec3 outwards(0.0F);
        outwards[axis] = point[axis] < 0.0F ? -1.0F : 1.0F;
        point[axis] = half[axis] * outwards[axis];
        return {point, outwards};
    }
    return {point, Normalized(settings.direction)};
}

void ParticleSystem::Draw(TriangleBatch& batch, const DrawView& view) {
    const Sprite* sprite = settings.sprite.get();
    const float aspect = sprite != nullptr ? sprite->size.y / sprite->size.x : 1.0F;
    const float scale = settings.followsObject ? LargestScale(*Object()) : 1.0F;

    for (const Particle& particle : _particles) {
        const float life = Progress(particle.age, particle.lifetime);
        // Both fades are shares of the lifetime and are multiplied, so they may overlap.
        const float opacity = Progress(life, settings.fadeIn) * Progress(1.0F - life, settings.fadeOut);
        const float half = particle.size * scale * Lerp(1.0F, settings.endScale, life) * 0.5F;
        const float angle = particle.angle + particle.spin * particle.age;
        // Scaling the height by a cosine squashes the sprite flat and turns it over, which looks
        // like tumbling; the random phase keeps particles out of step.
        const float tumble =
            settings.flutter > 0.0F ? std::cos(particle.phase + 2.0F * Pi * settings.flutter * particle.age) : 1.0F;

        const Vec3 right = view.right * std::cos(angle) + view.up * std::sin(angle);
        const Vec3 up = view.up * std::cos(angle) - view.right * std::sin(angle);
        batch.AddSprite(sprite,
                        settings.followsObject ? Object()->TransformPoint(particle.position) : particle.position,
                        right * half, up * half * aspect * tumble, particle.color.WithAlpha(particle.color.a * opacity),
                        settings.isAdditive);
    }
}

} // namespace Engine
