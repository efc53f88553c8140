#pragma once

#include "game/core/card_round/table_cards.h"

namespace Jestrum {

class Deck;

/// The opponent's hand; its first three children mark the cards' places. The round decides what the opponent plays and
/// dresses all three cards as that, so the choice made here is only which of them flies.
class CardControllerOpponent : public Engine::Component {
public:
    Engine::Ref<Deck> opponentDeck;

    const Engine::Ref<MemeCard>& PlayedCard() const { return _playedCard; }
    const CardTypeLookUp& GetCardType() const { return _opponentCards.at(0)->GetCardTypeLookUp(); }
    Rarity GetCardRarity() const { return _opponentCards.at(0)->GetRarity(); }

    void DrawInitialCards(float duration);
    void SetOpponentCardProperties(const MemeCardHandle& properties);
    /// Plays a card and then draws its replacement.
    void PlayRandomCard(Engine::SceneObject& revealTransform, float playCardDuration, float drawDuration);
    void DestroyPlayedCard() { DestroyCard(_playedCard); }
    void ResetMinigame();

    // The trade variant's pile
    void MovePlayedCard(Engine::Vec3 collectPosition, float duration);
    void PullCards() { _pile.Release(); }
    std::vector<int> GetCardIDs() const { return _pile.CardIds(); }
    void DestroySweptCards() { _pile.Destroy(); }

private:
    Engine::Routine Deal(float duration);
    Engine::Routine Replace(int slot, float delay, float duration);
    Engine::Ref<MemeCard> DrawInto(int slot, float duration);

    Engine::Ref<MemeCard> _playedCard;
    /// By slot.
    std::vector<Engine::Ref<MemeCard>> _opponentCards;
    CardPile _pile;
};

} // namespace Jestrum
