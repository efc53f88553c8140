#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

/// The particle effects that many scenes share. They are about one unit across; scale the object to fit, by a few
/// hundred under a screen canvas.
namespace Jestrum::Scenes::Effects {

/// A cloud that hides a change.
Engine::ParticleSettings Puff();
Engine::ParticleSettings ConfettiBurst();
/// Falls without end from a line of this width.
Engine::ParticleSettings ConfettiRain(float width);
/// Drops that fall without end from a line of this width, as from a cloud.
Engine::ParticleSettings Rain(float width);
Engine::ParticleSettings StarBurst();
/// Twinkles without end within a box.
Engine::ParticleSettings Sparkles(Engine::Vec3 area);
/// Spurts along the object's up axis until it is stopped; made for a figure's "tear_l" and "tear_r".
Engine::ParticleSettings Tears();

Engine::Ref<Engine::ParticleSystem> Add(const Engine::Ref<Engine::SceneObject>& object,
                                        Engine::ParticleSettings settings);

} // namespace Jestrum::Scenes::Effects
