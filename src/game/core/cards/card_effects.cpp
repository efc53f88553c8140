/*
 * Shows a card's rarity in three separate parts: a particle glow, a badge that fades in, and
 * animations started one after another. The fade and the sequence run on after the call that
 * starts them, so each method that restarts or hides one first ends what is still running.
 */
#include "game/core/cards/card_effects.h"

#include "engine/core/log.h"

namespace Jestrum {
namespace {

constexpr float BadgeFadeDuration = 1.0F;

} // namespace

void CardOutline::SetOutlineActive(bool isActive) {
    if (isActive) {
        ps->Play();
    } else {
        ps->Stop();
    }
}

void CardOutline::SetGlowColor(Rarity rarity) {
    if (rarity == Rarity::Epic) {
        ps->settings.startColor = epicColor;
    } else if (rarity == Rarity::Rare) {
        ps->settings.startColor = rareColor;
    }
}

void CardRarityEffect::SetSprite(Rarity rarity) {
    switch (rarity) {
    case Rarity::Common: spriteRenderer->sprite = commonSprite; break;
    case Rarity::Rare: spriteRenderer->sprite = rareSprite; break;
    case Rarity::Epic: spriteRenderer->sprite = epicSprite; break;
    default: throw Engine::ArgumentOutOfRangeError("rarity", rarity);
    }
}

void CardRarityEffect::Bump() {
    Hide();
    Engine::TweenValue(this, 0.0F, 1.0F, BadgeFadeDuration, [this](float alpha) {
        spriteRenderer->color.a = alpha;
    }).SetEase(Engine::Ease::OutSine);
}

void CardRarityEffect::Hide() {
    // The fade must end first: left alive, its next step would raise the alpha again. Bump relies
    // on this too, so that two fades never drive one badge.
    Engine::KillTweens(this);
    spriteRenderer->color.a = 0.0F;
}

void ShinnyEffect::SetEffectActive(bool isActive) {
    // A second activation would otherwise leave two sequences running side by side.
    StopAllRoutines();
    if (isActive) {
        StartRoutine(PlayOneByOne());
        return;
    }

    for (const auto& animation : animations) {
        if (animation) {
            animation->Pause();
        }
    }
}

// With an interval of 0.5 the starts fall at about 0, 0.5 and 1 seconds, whether or not the
// animation before has finished.
Engine::Routine ShinnyEffect::PlayOneByOne() {
    for (const auto& animation : animations) {
        animation->Play();
        co_await Engine::Seconds(animationInterval);
    }
}

} // namespace Jestrum
