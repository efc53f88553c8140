/*
 * Describes each shared effect as a ParticleSettings value, which Add then puts on an object in a
 * new ParticleSystem. Puff, ConfettiBurst and StarBurst emit a fixed count at once, with a
 * duration of zero; the others loop and emit at a rate. A field that a function does not name
 * keeps the default of ParticleSettings.
 */
#include "scenes/effects.h"

#include "engine/assets/assets.h"
#include "scenes/theme/palette.h"

namespace Jestrum::Scenes::Effects {

using namespace Engine;

namespace {

std::vector<Color> PartyColors() {
    using namespace Theme::Palette;
    return {Gold, Fail, Go, Sky, Epic, Surprise, White};
}

} // namespace

ParticleSettings Puff() {
    // Gravity is negative here, against the positive values of the falling effects, so the cloud
    // drifts upwards. The strong drag brakes the quick start, which keeps the cloud together.
    return {.duration = 0.0F,
            .burst = 12,
            .shape = EmitterShape::Sphere,
            .shapeSize = Vec3(0.35F),
            .lifetime = {0.45F, 0.75F},
            .speed = {0.9F, 1.7F},
            .size = {0.38F, 0.55F},
            .spin = {-50.0F, 50.0F},
            .endScale = 0.15F,
            .gravity = -0.8F,
            .drag = 5.0F,
            .fadeOut = 0.15F,
            .sprite = Assets::LoadSprite("fx/puff")};
}

ParticleSettings ConfettiBurst() {
    return {.duration = 0.0F,
            .burst = 36,
            .spread = 50.0F,
            .lifetime = {1.0F, 1.6F},
            .speed = {1.6F, 3.4F},
            .size = {0.06F, 0.1F},
            .spin = {-300.0F, 300.0F},
            .gravity = 1.7F,
            .drag = 2.6F,
            .flutter = 2.0F,
            .sprite = Assets::LoadSprite("fx/confetti"),
            .palette = PartyColors()};
}

// Starts from ConfettiBurst and overrides what makes a steady fall. Speed, size, spin, flutter,
// sprite and colours carry over, so a change to them there shows here too. At 45 pieces a second
// that live 3 to 4.5 seconds, about 170 are in the air at once.
ParticleSettings ConfettiRain(float width) {
    ParticleSettings rain = ConfettiBurst();
    rain.isLooping = true;
    rain.duration = 1.0F;
    // The copy brings a burst of 36 pieces, which has to be cleared for an even stream.
    rain.burst = 0;
    rain.rate = 45.0F;
    rain.shapeSize = {width, 0.0F, 0.0F};
    rain.direction = -Axis::Up;
    rain.lifetime = {3.0F, 4.5F};
    rain.drag = 1.3F;
    return rain;
}

ParticleSettings Rain(float width) {
    return {.playOnEnable = true,
            .isLooping = true,
            .rate = 22.0F,
            .shapeSize = {width, 0.0F, 0.0F},
            .direction = -Axis::Up,
            .spread = 3.0F,
            .lifetime = {0.5F, 0.65F},
            .speed = {1.6F, 2.1F},
            .size = {0.09F, 0.13F},
            .gravity = 1.5F,
            .fadeIn = 0.1F,
            .fadeOut = 0.25F,
            .sprite = Assets::LoadSprite("fx/drop"),
            .followsObject = true};
}

ParticleSettings StarBurst() {
    return {.duration = 0.0F,
            .burst = 14,
            .shape = EmitterShape::Sphere,
            .lifetime = {0.45F, 0.8F},
            .speed = {1.6F, 3.0F},
            .size = {0.14F, 0.26F},
            .spin = {-200.0F, 200.0F},
            .endScale = 0.2F,
            .drag = 4.0F,
            .sprite = Assets::LoadSprite("fx/star"),
            .palette = {Theme::Palette::Gold, Theme::Palette::Paper}};
}

ParticleSettings Sparkles(Vec3 area) {
    return {.playOnEnable = true,
            .isLooping = true,
            .rate = 7.0F,
            .shapeSize = area,
            .lifetime = {0.6F, 1.1F},
            .speed = {0.02F, 0.1F},
            .size = {0.14F, 0.3F},
            .fadeIn = 0.4F,
            .fadeOut = 0.6F,
            .sprite = Assets::LoadSprite("fx/sparkle"),
            .followsObject = true};
}

// Unlike Rain and Sparkles, this does not set playOnEnable; the figure keeps both of its systems
// in tear1 and tear2.
ParticleSettings Tears() {
    return {.isLooping = true,
            .rate = 11.0F,
            .spread = 18.0F,
            .lifetime = {0.45F, 0.65F},
            .speed = {2.6F, 3.6F},
            .size = {0.18F, 0.28F},
            .gravity = 11.0F,
            .sprite = Assets::LoadSprite("fx/drop")};
}

// The object must exist, as it is used without a check. The settings are taken by value and moved
// in, so each system owns its own set and can be changed alone.
Ref<ParticleSystem> Add(const Ref<SceneObject>& object, ParticleSettings settings) {
    const Ref<ParticleSystem> particles = object->Add<ParticleSystem>();
    particles->settings = std::move(settings);
    return particles;
}

} // namespace Jestrum::Scenes::Effects
