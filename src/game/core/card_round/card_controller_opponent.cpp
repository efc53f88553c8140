/*
 * Deals the opponent's cards into the places marked by child objects, flies one of them to the
 * table and refills its slot. Which slot flies is random, yet the points do not depend on it,
 * because the round dresses all the cards alike through SetOpponentCardProperties before it calls
 * PlayRandomCard. The played card stays in _playedCard until the round has it destroyed or piled.
 */
#include "game/core/card_round/card_controller_opponent.h"

#include "engine/core/random.h"
#include "game/core/card_round/deck.h"

namespace Jestrum {
namespace {

// Piled cards lie across the table, a little untidily.
constexpr int LeastOpponentYaw = -100;
// The limit itself is not drawn, so the yaw runs from -100 to -81.
constexpr int OpponentYawLimit = -80;

} // namespace

void CardControllerOpponent::DrawInitialCards(float duration) {
    StartRoutine(Deal(duration));
}

Engine::Routine CardControllerOpponent::Deal(float duration) {
    DestroyCards(_opponentCards);
    for (int slot = 0; slot < HandSize; ++slot) {
        _opponentCards.push_back(DrawInto(slot, duration));
        co_await Engine::Seconds(DealInterval);
    }
}

Engine::Ref<MemeCard> CardControllerOpponent::DrawInto(int slot, float duration) {
    const Engine::Ref<Engine::SceneObject> place = Object()->Child(slot);
    const Engine::Ref<MemeCard> card = opponentDeck->GetTopCardFromDeck();
    MoveIntoHand(*card, *Object(), place->LocalPosition(), place->LocalRotation(), duration);
    return card;
}

void CardControllerOpponent::SetOpponentCardProperties(const MemeCardHandle& properties) {
    for (const auto& card : _opponentCards) {
        card->Initialize(properties);
    }
}

void CardControllerOpponent::PlayRandomCard(Engine::SceneObject& revealTransform, float playCardDuration,
                                            float drawDuration) {
    const int slot = Engine::Random::Range(0, HandSize);
    _playedCard = _opponentCards.at(static_cast<std::size_t>(slot));

    MoveOntoTable(*_playedCard, revealTransform, playCardDuration);
    _playedCard->PlayShinyEffect(true);
    _playedCard->PlayOutlineEffect(true);
    StartRoutine(Replace(slot, playCardDuration, drawDuration));
}

// During the delay the slot still refers to the card in flight. The new card then overwrites that
// entry, so the hand keeps its size and its slot order.
Engine::Routine CardControllerOpponent::Replace(int slot, float delay, float duration) {
    co_await Engine::Seconds(delay);
    _opponentCards.at(static_cast<std::size_t>(slot)) = DrawInto(slot, duration);
}

void CardControllerOpponent::MovePlayedCard(Engine::Vec3 collectPosition, float duration) {
    const int yaw = Engine::Random::Range(LeastOpponentYaw, OpponentYawLimit);
    _pile.Add(_playedCard, collectPosition, static_cast<float>(yaw), duration);
}

void CardControllerOpponent::ResetMinigame() {
    // The routines stop first, since a waiting Deal or Replace would otherwise go on drawing cards
    // into a hand that is being taken down.
    StopAllRoutines();
    DestroyCards(_opponentCards);
    DestroyPlayedCard();
    _pile.Destroy();
    opponentDeck->ResetDeck();
}

} // namespace Jestrum
