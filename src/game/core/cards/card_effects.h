#pragma once

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_animation.h"
#include "game/core/collection/card_types.h"

namespace Jestrum {

/// The glow around the edge of a rare or epic card.
class CardOutline : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> ps;
    Engine::Color rareColor;
    Engine::Color epicColor;

    void SetOutlineActive(bool isActive);
    /// Any other rarity keeps the present colour.
    void SetGlowColor(Rarity rarity);
};

/// The badge that names a revealed card's rarity.
class CardRarityEffect : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::SpriteHandle commonSprite;
    Engine::SpriteHandle rareSprite;
    Engine::SpriteHandle epicSprite;

    void SetSprite(Rarity rarity);
    /// Fades in from nothing.
    void Bump();
    void Hide();
};

/// The glints that pass over a rare or epic card.
class ShinnyEffect : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;
    /// Seconds from the start of one animation to that of the next.
    float animationInterval = 0.0F;

    void SetEffectActive(bool isActive);

private:
    Engine::Routine PlayOneByOne();
};

} // namespace Jestrum
