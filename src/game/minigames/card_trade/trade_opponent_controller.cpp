/*
 * Makes up the opponent's hand from the catalog and plays its moves as routines that wait before
 * they act. Each move raises `OnAnswered` first and only then starts the arm or the card. Several
 * routines can draw on the same hand while others wait, so those that throw check after the wait
 * that a card is left.
 */
#include "game/minigames/card_trade/trade_opponent_controller.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "utilities/extensions.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

using Korvath::Utilities::Extensions::GetRandom;
using Korvath::Utilities::Extensions::PopRandom;

namespace {
constexpr float ExtraRareChance = 0.5F;
constexpr float GapBetweenEpics = 0.05F;

// The cards come out grouped by rarity, epics first.
CardList DrawFromCatalog(RarityCounts counts) {
    CardList cards;
    for (const auto& [rarity, count] :
         {std::pair(Rarity::Epic, counts.epic), {Rarity::Rare, counts.rare}, {Rarity::Common, counts.common}}) {
        std::ranges::copy(GetRandom(CollectionController::Instance()->AllCards(rarity), count),
                          std::back_inserter(cards));
    }
    return cards;
}
} // namespace

// Trades one common for a rare or an epic at even odds, so the hand keeps its size. Counts of 3
// common, 1 rare and 1 epic become 2, 2, 1 or 2, 1, 2. The player's counts must hold at least one
// common.
void TradeOpponentController::SetHand(RarityCounts playerRarity) {
    --playerRarity.common;
    ++(Random::Value() < ExtraRareChance ? playerRarity.rare : playerRarity.epic);
    GenerateCards(DrawFromCatalog(playerRarity));
}

Routine TradeOpponentController::EnemyDecision(DecisionType lastDecision, float tradePercent) {
    co_await Seconds(enemyDecisionDelay);

    const bool isOffer = lastDecision == DecisionType::CardThrown || lastDecision == DecisionType::Accept;
    // The limit is drawn anew for each offer. With a maximum of 60 and a randomness of 10 it falls
    // between 50 and 60, so 45 is accepted, 65 is not, and 55 depends on the draw. An offer above
    // it is answered with a request for more.
    if (isOffer && tradePercent <= acceptMax - Random::Range(0.0F, acceptRandomness)) {
        OnAnswered.Raise(DecisionType::Accept);
        AcceptTrade();
    } else if (!isOffer && !HasCard()) {
        OnZeroCard.Raise();
    } else if (!isOffer && tradePercent <= addMax) {
        co_await CardThrow(0.0F);
    } else {
        OnAnswered.Raise(DecisionType::More);
        WantMore();
    }
}

// Picks a random spot between the corners, one pile step higher at each call. Call it once for
// each card thrown, since a spare call leaves a gap in the pile.
Vec3 TradeOpponentController::FindThrowPosition() {
    const Vec3 low = leftDown->Position();
    const Vec3 high = rightUp->Position();
    return {Random::Range(low.x, high.x), low.y + PileStep * static_cast<float>(_thrownCardCount++),
            Random::Range(low.z, high.z)};
}

Routine TradeOpponentController::CardThrow(float delay) {
    co_await Seconds(delay);
    // The two epics that the player has just paid for may have taken the last cards meanwhile.
    if (!HasCard()) {
        co_return;
    }
    OnAnswered.Raise(DecisionType::CardThrown);
    const Vec3 target = FindThrowPosition();
    co_await Throw(PopRandom(myHand), target);
}

void TradeOpponentController::ForceEpicThrow() {
    GenerateCards(DrawFromCatalog({.epic = 2}));
    StartRoutine(CardDoubleThrow());
}

Routine TradeOpponentController::CardDoubleThrow() {
    co_await Seconds(enemyDecisionDelay);
    // A decision that was asked for before the epics came may have thrown one of them already.
    if (!HasCard()) {
        co_return;
    }
    OnAnswered.Raise(DecisionType::CardThrown);
    const Vec3 firstTarget = FindThrowPosition();
    // Started and not awaited, so the second card sets off 0.05 seconds later instead of waiting
    // for this throw to end.
    StartRoutine(Throw(PopRandom(myHand), firstTarget));

    co_await Seconds(GapBetweenEpics);
    if (!HasCard()) {
        co_return;
    }
    const Ref<TradeCard> second = PopRandom(myHand);
    // The second card takes no part in `Throw`; its event is raised here, as soon as its flight
    // has begun.
    Fly(*second, FindThrowPosition());
    OnDoubleThrow.Raise(*second);
}

Routine TradeOpponentController::ForceTrade() {
    co_await Seconds(enemyDecisionDelay);
    OnAnswered.Raise(DecisionType::Accept);
    AcceptTrade();
}

void TradeOpponentController::ResetTradeController() {
    TradeController::ResetTradeController();
    // The next trade's pile starts from the table again.
    _thrownCardCount = 0;
}

} // namespace Jestrum::CardTradeMiniGame
