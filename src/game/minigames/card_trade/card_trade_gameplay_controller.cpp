/*
 * Links the trade to the level: events from the trade handler, the opponent's hand and the input
 * are passed on for the screen, while a done or failed trade ends the game. StartMiniGame makes
 * these connections and ResetMiniGame takes them back through StopListening.
 */
#include "game/minigames/card_trade/card_trade_gameplay_controller.h"

#include "game/core/events/ui_event_system.h"

namespace Jestrum::CardTradeMiniGame {

void CardTradeGameplayController::PrepareMiniGame() {
    tradeHandler->PrepareTrade();
    TableGameController::PrepareMiniGame();
}

void CardTradeGameplayController::StartMiniGame() {
    Relay(tradeHandler->OnTradeValueChanged, OnTradeValueChanged);
    Relay(tradeHandler->OnOpponentHasNoCard, OnOpponentHasNoCard);
    tradeHandler->OnTradeDone.Subscribe(this, &CardTradeGameplayController::FinishGameWithCardsGiven);
    tradeHandler->OnTradeFailed.Subscribe(this, &CardTradeGameplayController::FailFinish);
    Relay(tradeHandler->OnTradeDeadlock, OnTradeDeadlock);
    Relay(inputHandler->OnFirstCardSelected, OnFirstCardSelected);
    Relay(inputHandler->OnFirstThrown, OnFirstCardPlayed);
    Relay(tradeHandler->OnPlayerTurn, OnTurnChanged);
    Relay(tradeHandler->opponentHand->OnAnswered, OnOpponentAnswered);
    Relay(tradeHandler->OnBargainingEnded, OnBargainingEnded);
    // Comes last, so that whatever the trade raises while it opens already finds its listeners.
    tradeHandler->StartTrading();
}

void CardTradeGameplayController::ResetMiniGame() {
    // Done before the trade and the input are reset, so that events raised by the resets do not
    // reach the level or the screen.
    StopListening();
    isRewardedWatched = false;
    tradeHandler->ResetGame();
    inputHandler->Reset();
}

void CardTradeGameplayController::FailFinish() {
    // Once the trade has failed, the end of a display of earned cards must not call
    // ShowCardsEarnedFinished on this level.
    UIEventSystem::OnShowCardsEarnedFinished.Unsubscribe(this, &CardTradeGameplayController::ShowCardsEarnedFinished);
    FailMiniGame(false);
}

// Mirrors the list in StartMiniGame. An event connected there needs its line here too, or it would
// stay connected after a reset and be connected again at the next start.
void CardTradeGameplayController::StopListening() {
    tradeHandler->OnTradeValueChanged.UnsubscribeAll(this);
    tradeHandler->OnOpponentHasNoCard.UnsubscribeAll(this);
    tradeHandler->OnTradeDone.UnsubscribeAll(this);
    tradeHandler->OnTradeFailed.UnsubscribeAll(this);
    tradeHandler->OnTradeDeadlock.UnsubscribeAll(this);
    inputHandler->OnFirstCardSelected.UnsubscribeAll(this);
    inputHandler->OnFirstThrown.UnsubscribeAll(this);
    tradeHandler->OnPlayerTurn.UnsubscribeAll(this);
    tradeHandler->opponentHand->OnAnswered.UnsubscribeAll(this);
    tradeHandler->OnBargainingEnded.UnsubscribeAll(this);
}

} // namespace Jestrum::CardTradeMiniGame
