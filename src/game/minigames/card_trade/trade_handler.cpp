#include "game/minigames/card_trade/trade_handler.h"

#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/remote_configs.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

namespace {
constexpr RarityCounts FullHand{.common = 4, .rare = 1, .epic = 1};
/// By `Rarity`.
constexpr std::array RarityMultiplier{1.0F, 3.0F, 5.0F};
constexpr float TableTurnDuration = 0.5F;
constexpr float EmptyHandPause = 0.25F;

std::vector<int> IdsOf(const std::vector<Ref<TradeCard>>& cards) {
    std::vector<int> ids;
    std::ranges::transform(cards, std::back_inserter(ids), [](const Ref<TradeCard>& card) { return card->ID(); });
    return ids;
}
} // namespace

void TradeHandler::PrepareTrade() {
    playerHand->OnWantMore.Subscribe(this, &TradeHandler::Player_OnWantMore);
    playerHand->OnCardThrown.Subscribe(this, &TradeHandler::Player_OnCardThrown);
    playerHand->OnTradeAccepted.Subscribe(this, &TradeHandler::Player_OnTradeAccepted);
    playerHand->OnTradeRefused.Subscribe(this, &TradeHandler::Player_OnTradeRefused);
    opponentHand->OnWantMore.Subscribe(this, &TradeHandler::Opponent_OnWantMore);
    opponentHand->OnCardThrown.Subscribe(this, &TradeHandler::Opponent_OnCardThrown);
    opponentHand->OnTradeAccepted.Subscribe(this, &TradeHandler::Opponent_OnTradeAccepted);
    opponentHand->OnZeroCard.Subscribe(this, &TradeHandler::Opponent_OnZeroCard);
    opponentHand->OnDoubleThrow.Subscribe(this, &TradeHandler::Opponent_OnDoubleThrow);
}

void TradeHandler::StartTrading() {
    playerHand->SetHand(FullHand);
    opponentHand->SetHand(playerHand->GetPlayerRarity());
    playerHand->ToggleArm(true);
    opponentHand->ToggleArm(true);
    sweepers->Object()->SetActive(true);

    if (firstEnemy) {
        opponentHand->ForceThrow();
    } else {
        ChangeTurn(MoveTurn::Player);
    }
}

void TradeHandler::ResetGame() {
    StopAllRoutines();
    KillTweens(table);
    table->SetLocalRotation({});
    _trade = {};
    sweepers->Object()->SetActive(false);
    playerHand->ResetTradeController();
    opponentHand->ResetTradeController();
}

void TradeHandler::PlayerClickedButton(ButtonType buttonType) {
    ChangeTurn(MoveTurn::Opponent);
    playerHand->ButtonClicked(buttonType);
}

void TradeHandler::PlayerThrow(const Ref<TradeCard>& selectedCard, Vec3 throwPosition) {
    ChangeTurn(MoveTurn::Opponent);
    playerHand->StartRoutine(playerHand->ThrowSelectedCard(selectedCard, throwPosition));
}

void TradeHandler::ShuffleCards() {
    if (!_trade.isOver) {
        playerHand->SetHand(FullHand);
        playerHand->SetTouchable(true);
    }
}

void TradeHandler::ForceTwoEpic() {
    if (!_trade.isOver) {
        ChangeTurn(MoveTurn::Opponent);
        opponentHand->ForceEpicThrow();
    }
}

void TradeHandler::ForceTrade() {
    if (!_trade.isOver && !_trade.isForced) {
        // The player keeps the turn; a move made before the opponent's accept must not undo what the ad has paid for.
        _trade.isForced = true;
        _trade.player.hasAccepted = true;
        opponentHand->StartRoutine(opponentHand->ForceTrade());
    }
}

void TradeHandler::Player_OnWantMore() {
    ResetAcceptBooleans();
    ++_trade.nonThrownRoundCount;
    AskOpponent(DecisionType::More);
}

void TradeHandler::Player_OnCardThrown(TradeCard& card) {
    CardLanded(_trade.player, card);
    if (playerHand->HasCard()) {
        AskOpponent(DecisionType::CardThrown);
    } else if (!_trade.isForced) {
        opponentHand->StartRoutine(opponentHand->ForceTrade());
    }
}

void TradeHandler::Player_OnTradeAccepted() {
    _trade.player.hasAccepted = true;
    ++_trade.nonThrownRoundCount;
    ChangeTurn(MoveTurn::Opponent);

    if (_trade.opponent.hasAccepted) {
        StartRoutine(MakeTrade());
    } else {
        AskOpponent(DecisionType::Accept);
    }
}

void TradeHandler::Player_OnTradeRefused() {
    EndBargaining();
    OnTradeFailed.Raise();
}

void TradeHandler::Opponent_OnWantMore() {
    ResetAcceptBooleans();
    ++_trade.nonThrownRoundCount;
    ChangeTurn(MoveTurn::Player);
}

void TradeHandler::Opponent_OnCardThrown(TradeCard& card) {
    CardLanded(_trade.opponent, card);
    ChangeTurn(MoveTurn::Player);
}

void TradeHandler::Opponent_OnTradeAccepted() {
    _trade.opponent.hasAccepted = true;
    ++_trade.nonThrownRoundCount;
    if (_trade.player.hasAccepted || _trade.isForced) {
        StartRoutine(MakeTrade());
    } else {
        ChangeTurn(MoveTurn::Player);
    }
}

void TradeHandler::Opponent_OnZeroCard() {
    ResetAcceptBooleans();
    _trade.nonThrownRoundCount = 0;
    OnOpponentHasNoCard.Raise();
    StartRoutine(DelayedChangeTurn(EmptyHandPause, MoveTurn::Player));
}

void TradeHandler::AskOpponent(DecisionType decision) const {
    if (!_trade.isForced) {
        opponentHand->DecideAIMove(decision, CurrentValue());
    }
}

void TradeHandler::Register(Side& side, TradeCard& card) {
    side.thrown.emplace_back(card);
    side.rarityTotal += RarityMultiplier.at(static_cast<std::size_t>(card.GetRarity()));
    CalculateTradeValue();
}

void TradeHandler::CardLanded(Side& side, TradeCard& card) {
    ResetAcceptBooleans();
    Register(side, card);
    _trade.nonThrownRoundCount = 0;
    TradeDeadlock(false);
}

void TradeHandler::CalculateTradeValue() {
    const float given = _trade.opponent.rarityTotal;
    _trade.currentValue = given / (given + _trade.player.rarityTotal) * 100.0F;
    OnTradeValueChanged.Raise(_trade.currentValue);
}

void TradeHandler::ResetAcceptBooleans() {
    _trade.player.hasAccepted = false;
    _trade.opponent.hasAccepted = false;
}

void TradeHandler::ChangeTurn(MoveTurn nextTurn) {
    _trade.currentTurn = nextTurn;
    playerHand->SetTouchable(IsPlayerTurn());
    OnPlayerTurn.Raise(IsPlayerTurn());
    if (_trade.nonThrownRoundCount >= maxNonThrownRoundCount) {
        TradeDeadlock(true);
    }
}

Routine TradeHandler::DelayedChangeTurn(float delay, MoveTurn nextTurn) {
    co_await Seconds(delay);
    ChangeTurn(nextTurn);
}

void TradeHandler::TradeDeadlock(bool isDeadlock) const {
    if (RemoteConfigs::IsForceTradeRewarded) {
        OnTradeDeadlock.Raise(isDeadlock);
    }
}

void TradeHandler::EndBargaining() {
    _trade.isOver = true;
    playerHand->StopAllRoutines();
    opponentHand->StopAllRoutines();
    playerHand->PutButtonsAway();
    opponentHand->PutButtonsAway();
    OnBargainingEnded.Raise();
}

Tween TradeHandler::TableTurn() const {
    return TweenLocalRotate(table, Euler(0.0F, 180.0F, 0.0F), TableTurnDuration).SetEase(Ease::InOutQuad);
}

Routine TradeHandler::MakeTrade() {
    EndBargaining();
    playerHand->HideNonThrown();
    opponentHand->HideNonThrown();
    co_await TableTurn();

    for (const Ref<TradeCard>& card : _trade.opponent.thrown) {
        card->Object()->Get<RigidBody>()->isKinematic = false;
    }
    co_await Seconds(sweepers->StartSweeping());

    // Both halves of the exchange happen in this frame, so that quitting during the sweep loses nothing.
    for (const int id : IdsOf(_trade.player.thrown)) {
        CollectionController::Instance()->RemoveCard(id);
    }
    OnTradeDone.Raise(IdsOf(_trade.opponent.thrown));
}

} // namespace Jestrum::CardTradeMiniGame
