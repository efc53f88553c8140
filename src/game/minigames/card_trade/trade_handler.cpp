/*
 * Runs the bargaining between the two hands and settles its result. A move starts in one hand,
 * whose event comes back here once the arm or the card has finished; the handler then updates
 * _trade and asks the opponent or changes the turn. A trade is made when both sides have accepted
 * or when it is forced, and fails when the player refuses. Once EndBargaining has set isOver,
 * later events from the hands are ignored, except the accept that a forced trade waits for.
 * PrepareTrade has to connect the hands before StartTrading.
 */
#include "game/minigames/card_trade/trade_handler.h"

#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/gameplay_controller.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

namespace {
constexpr RarityCounts FullHand{.common = 4, .rare = 1, .epic = 1};
/// By `Rarity`.
constexpr std::array RarityMultiplier{1.0F, 3.0F, 5.0F};
constexpr float TableTurnDuration = 0.5F;
constexpr float EmptyHandPause = 0.25F;

// Copies are kept: two thrown cards of the same kind give their id twice.
std::vector<int> IdsOf(const std::vector<Ref<TradeCard>>& cards) {
    std::vector<int> ids;
    std::ranges::transform(cards, std::back_inserter(ids), [](const Ref<TradeCard>& card) { return card->ID(); });
    return ids;
}
} // namespace

void TradeHandler::OnCreate() {}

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
    // Needs the player's hand dealt first: the opponent is matched to what the player really got,
    // which may differ from FullHand.
    opponentHand->SetHand(playerHand->GetPlayerRarity());
    playerHand->ToggleArm(true);
    opponentHand->ToggleArm(true);
    sweepers->Object()->SetActive(true);

    if (firstEnemy) {
        // No turn is set here; the opponent's card passes it to the player when it lands.
        opponentHand->ForceThrow();
    } else {
        ChangeTurn(MoveTurn::Player);
    }
}

void TradeHandler::ResetGame() {
    // Stops a trade's show or a delayed turn change before the state beneath them is cleared.
    StopAllRoutines();
    KillTweens(table);
    table->SetLocalRotation({});
    _trade = {};
    sweepers->Object()->SetActive(false);
    playerHand->ResetTradeController();
    opponentHand->ResetTradeController();
}

void TradeHandler::PlayerClickedButton(ButtonType buttonType) {
    // The turn goes over before the arm moves, so that the player can't touch a card while the
    // request is acted out.
    ChangeTurn(MoveTurn::Opponent);
    playerHand->ButtonClicked(buttonType);
}

void TradeHandler::PlayerThrow(const Ref<TradeCard>& selectedCard, Vec3 throwPosition) {
    ChangeTurn(MoveTurn::Opponent);
    // Started on the hand, not on this handler, so that EndBargaining stops the flight and its
    // landing is not reported.
    playerHand->StartRoutine(playerHand->ThrowSelectedCard(selectedCard, throwPosition));
}

void TradeHandler::ShuffleCards() {
    if (!_trade.isOver) {
        playerHand->SetHand(FullHand);
        // SetHand has made new cards, which must be made touchable like those they replace.
        playerHand->SetTouchable(true);
    }
}

void TradeHandler::ForceTwoEpic() {
    if (!_trade.isOver) {
        // Takes the cards out of the player's reach while the opponent throws; the turn comes back
        // with the opponent's next finished move.
        ChangeTurn(MoveTurn::Opponent);
        opponentHand->ForceEpicThrow();
    }
}

void TradeHandler::ForceTrade() {
    if (!_trade.isOver) {
        // The ad has paid for the trade as it lies: nothing that either side does from here on changes it.
        _trade.isForced = true;
        _trade.player.hasAccepted = true;
        // Needs isForced already set, or the opponent's buttons would be put away before its arm
        // has pressed accept. It also stops the opponent's routines, so the forced one can start
        // only afterwards.
        EndBargaining();
        // In the frame that hears of the ad: the table's show that follows only shows the trade.
        Settle();
        opponentHand->StartRoutine(opponentHand->ForceTrade());
    }
}

void TradeHandler::Player_OnWantMore() {
    if (_trade.isOver) {
        return;
    }
    // Asking for more takes back an accept that either side gave earlier.
    ResetAcceptBooleans();
    ++_trade.nonThrownRoundCount;
    AskOpponent(DecisionType::More);
}

void TradeHandler::Player_OnCardThrown(TradeCard& card) {
    if (_trade.isOver) {
        return;
    }
    CardLanded(_trade.player, card);
    if (playerHand->HasCard()) {
        AskOpponent(DecisionType::CardThrown);
    } else {
        // With an empty hand the player can't go on throwing, so the opponent is made to accept.
        // That alone does not close the trade: CardLanded has just cleared the player's accept, so
        // the turn goes back to the player.
        opponentHand->StartRoutine(opponentHand->ForceTrade());
    }
}

void TradeHandler::Player_OnTradeAccepted() {
    if (_trade.isOver) {
        return;
    }
    _trade.player.hasAccepted = true;
    // Counted before ChangeTurn, which is where the limit is checked.
    ++_trade.nonThrownRoundCount;
    ChangeTurn(MoveTurn::Opponent);

    if (_trade.opponent.hasAccepted) {
        // Runs on this handler, because EndBargaining stops the routines of both hands and would
        // end the show with them.
        StartRoutine(MakeTrade());
    } else {
        AskOpponent(DecisionType::Accept);
    }
}

void TradeHandler::Player_OnTradeRefused() {
    if (_trade.isOver) {
        return;
    }
    EndBargaining();
    OnTradeFailed.Raise();
}

void TradeHandler::Opponent_OnWantMore() {
    if (_trade.isOver) {
        return;
    }
    ResetAcceptBooleans();
    ++_trade.nonThrownRoundCount;
    ChangeTurn(MoveTurn::Player);
}

void TradeHandler::Opponent_OnCardThrown(TradeCard& card) {
    if (_trade.isOver) {
        return;
    }
    CardLanded(_trade.opponent, card);
    ChangeTurn(MoveTurn::Player);
}

void TradeHandler::Opponent_OnTradeAccepted() {
    if (_trade.isOver) {
        // The accept that a forced trade waits for.
        if (_trade.isForced && !_trade.isMade) {
            StartRoutine(MakeTrade());
        }
        return;
    }
    _trade.opponent.hasAccepted = true;
    ++_trade.nonThrownRoundCount;
    if (_trade.player.hasAccepted) {
        StartRoutine(MakeTrade());
    } else {
        ChangeTurn(MoveTurn::Player);
    }
}

void TradeHandler::Opponent_OnDoubleThrow(TradeCard& card) {
    // Only adds the card to the value. The turn stays with the opponent, and accepts and the round
    // count are left to the card that arrives through OnCardThrown.
    if (!_trade.isOver) {
        Register(_trade.opponent, card);
    }
}

void TradeHandler::Opponent_OnZeroCard() {
    if (_trade.isOver) {
        return;
    }
    ResetAcceptBooleans();
    // An empty hand starts the count of rounds without a card afresh, so the turn change that
    // follows finds no deadlock.
    _trade.nonThrownRoundCount = 0;
    OnOpponentHasNoCard.Raise();
    StartRoutine(DelayedChangeTurn(EmptyHandPause, MoveTurn::Player));
}

void TradeHandler::AskOpponent(DecisionType decision) const {
    opponentHand->DecideAIMove(decision, CurrentValue());
}

void TradeHandler::Register(Side& side, TradeCard& card) {
    side.thrown.emplace_back(card);
    // A common card weighs 1, a rare 3 and an epic 5.
    side.rarityTotal += RarityMultiplier.at(static_cast<std::size_t>(card.GetRarity()));
    CalculateTradeValue();
}

void TradeHandler::CardLanded(Side& side, TradeCard& card) {
    // What lies on the table has changed, so an accept given for the old offer no longer holds.
    ResetAcceptBooleans();
    Register(side, card);
    _trade.nonThrownRoundCount = 0;
    // Withdraws a deadlock announced earlier. With the count at zero, the caller's turn change
    // doesn't announce it again.
    TradeDeadlock(false);
}

void TradeHandler::CalculateTradeValue() {
    const float given = _trade.opponent.rarityTotal;
    // The opponent's share of everything thrown, in percent: a rare from the opponent against a
    // common from the player gives 3 / 4, so 75. If only the player has thrown it is 0, if only
    // the opponent, 100. Register adds a weight of at least 1 first, so the divisor is never zero.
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
    // Holds for later turns too: past the limit, the deadlock is announced at each turn change
    // until the count goes back to zero.
    if (_trade.nonThrownRoundCount >= maxNonThrownRoundCount) {
        TradeDeadlock(true);
    }
}

Routine TradeHandler::DelayedChangeTurn(float delay, MoveTurn nextTurn) {
    co_await Seconds(delay);
    ChangeTurn(nextTurn);
}

void TradeHandler::TradeDeadlock(bool isDeadlock) const {
    // With the offer switched off, neither the start nor the end of a deadlock is announced.
    if (RemoteConfigs::IsForceTradeRewarded) {
        OnTradeDeadlock.Raise(isDeadlock);
    }
}

void TradeHandler::EndBargaining() {
    // Set first, so that an event raised during the steps below finds the bargaining closed.
    _trade.isOver = true;
    playerHand->StopAllRoutines();
    opponentHand->StopAllRoutines();
    playerHand->SetTouchable(false);
    playerHand->PutButtonsAway();
    // In a forced trade the opponent still has to press accept; MakeTrade puts its buttons away
    // later.
    if (!_trade.isForced) {
        opponentHand->PutButtonsAway();
    }
    OnBargainingEnded.Raise();
}

void TradeHandler::Exchange() {
    // A forced trade settles twice, in ForceTrade and again in MakeTrade; the flag lets the cards
    // change hands once.
    if (!std::exchange(_trade.isExchanged, true)) {
        // The cards taken are gained as any won cards are, in the same write as those given away: a launch shows
        // them until their panel has been seen.
        CollectionController::Instance()->GiveAwayCards(IdsOf(_trade.player.thrown));
        GiveEarnedCards(IdsOf(_trade.opponent.thrown), false);
    }
}

void TradeHandler::Settle() {
    // An agreed or a paid-for trade is the player's as soon as it is settled, with the level that it wins; the table's
    // show may still be running when the program ends.
    Exchange();
    GameplayController::CountLevelOnTheTableWonAhead();
}

Tween TradeHandler::TableTurn() const {
    return TweenLocalRotate(table, Euler(0.0F, 180.0F, 0.0F), TableTurnDuration).SetEase(Ease::InOutQuad);
}

Routine TradeHandler::MakeTrade() {
    // Marks the trade before the show begins, so that another accept can't start a second one.
    _trade.isMade = true;
    Settle();
    // An agreed trade arrives here with the bargaining still open, a forced one with it closed and
    // only the opponent's buttons left to put away.
    if (!_trade.isOver) {
        EndBargaining();
    } else {
        opponentHand->PutButtonsAway();
    }
    // Clears away what is still held, so that only the thrown cards turn with the table.
    playerHand->HideNonThrown();
    opponentHand->HideNonThrown();
    co_await TableTurn();

    for (const Ref<TradeCard>& card : _trade.opponent.thrown) {
        // Until now the cards were moved by tweens; physics has to take them over for the sweepers
        // to push them.
        card->Object()->Get<RigidBody>()->isKinematic = false;
    }
    // StartSweeping returns how long the sweep takes, and the trade is reported as done only after
    // that.
    co_await Seconds(sweepers->StartSweeping());

    OnTradeDone.Raise(IdsOf(_trade.opponent.thrown));
}

} // namespace Jestrum::CardTradeMiniGame
