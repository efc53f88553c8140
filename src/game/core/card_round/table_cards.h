#pragma once

// What the player's and the opponent's cards have in common.

#include "game/core/cards/meme_card.h"

namespace Jestrum {

inline constexpr int HandSize = 3;
/// Seconds from one dealt card to the next.
inline constexpr float DealInterval = 0.4F;

/// An empty reference is ignored.
void DestroyCard(const Engine::Ref<MemeCard>& card);

/// Destroys the cards and empties the list.
template <class List>
void DestroyCards(List& cards) {
    for (const auto& card : cards) {
        DestroyCard(card);
    }
    cards.clear();
}

/// Flies a card to a pose within `hand`, at its natural size.
void MoveIntoHand(MemeCard& card, Engine::SceneObject& hand, Engine::Vec3 position, Engine::Quat rotation,
                  float duration);
/// Takes a card out of its hand and flies it to the pose and size of `place`.
void MoveOntoTable(MemeCard& card, Engine::SceneObject& place, float duration);

/// One side's played cards in the trade variant, which lie on the table until the game is decided.
class CardPile {
public:
    /// Lays the card flat at a place in the world, turned by `yaw` degrees.
    void Add(const Engine::Ref<MemeCard>& card, Engine::Vec3 position, float yaw, float duration);
    /// Lets the cards be pushed about.
    void Release();
    /// In playing order.
    std::vector<int> CardIds() const;
    void Destroy() { DestroyCards(_cards); }

private:
    std::vector<Engine::Ref<MemeCard>> _cards;
};

} // namespace Jestrum
