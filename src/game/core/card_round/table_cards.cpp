/*
 * Moves cards between hand, table and pile by changing their parent and starting tweens for
 * position, rotation and scale. Hand poses are local to the hand, while table and pile poses are
 * in world space.
 */
#include "game/core/card_round/table_cards.h"

#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"

namespace Jestrum {

void DestroyCard(const Engine::Ref<MemeCard>& card) {
    if (card) {
        Engine::Destroy(Engine::Ref(card->Object()));
    }
}

void MoveIntoHand(MemeCard& card, Engine::SceneObject& hand, Engine::Vec3 position, Engine::Quat rotation,
                  float duration) {
    // The parent comes first, because the tweens below aim at a pose in the hand's own space.
    card.Object()->SetParent(hand);
    Engine::TweenLocalMove(card.Object(), position, duration);
    Engine::TweenLocalRotate(card.Object(), rotation, duration);
    Engine::TweenScale(card.Object(), 1.0F, duration);
}

void MoveOntoTable(MemeCard& card, Engine::SceneObject& place, float duration) {
    // A card can be played while it is still on its way into the hand. It stays within the level, and goes with it.
    Engine::KillTweens(card.Object());
    // Card and place now share a parent, so the place's local scale gives the card the same size.
    card.Object()->SetParent(place.Parent());

    Engine::TweenMove(card.Object(), place.Position(), duration);
    Engine::TweenRotate(card.Object(), place.Rotation(), duration);
    Engine::TweenScale(card.Object(), place.LocalScale(), duration);
}

void CardPile::Add(const Engine::Ref<MemeCard>& card, Engine::Vec3 position, float yaw, float duration) {
    _cards.push_back(card);
    Engine::TweenMove(card->Object(), position, duration);
    Engine::TweenRotate(card->Object(), Engine::Euler(0.0F, yaw, 0.0F), duration);
    Engine::TweenScale(card->Object(), 1.0F, duration);
}

void CardPile::Release() {
    for (const auto& card : _cards) {
        // A kinematic body ignores forces and collisions; from here on physics moves the card.
        card->Object()->Get<Engine::RigidBody>()->isKinematic = false;
    }
}

std::vector<int> CardPile::CardIds() const {
    std::vector<int> ids;
    for (const auto& card : _cards) {
        ids.push_back(card->ID());
    }
    return ids;
}

} // namespace Jestrum
