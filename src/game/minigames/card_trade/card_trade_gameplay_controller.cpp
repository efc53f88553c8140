#include "game/minigames/card_trade/card_trade_gameplay_controller.h"

namespace Jestrum::CardTradeMiniGame {

void CardTradeGameplayController::PrepareMiniGame() {
    tradeHandler->PrepareTrade();
    TableGameController::PrepareMiniGame();

    tradeHandler->OnTradeDone.Subscribe(this, &CardTradeGameplayController::FinishGame);
    tradeHandler->OnTradeFailed.Subscribe(this, &CardTradeGameplayController::FailFinish);
    Relay(tradeHandler->OnTradeValueChanged, OnTradeValueChanged);
    Relay(tradeHandler->opponentHand->OnAnswered, OnOpponentAnswered);
    Relay(tradeHandler->OnOpponentHasNoCard, OnOpponentHasNoCard);
    Relay(tradeHandler->OnTradeDeadlock, OnTradeDeadlock);
    Relay(tradeHandler->OnPlayerTurn, OnTurnChanged);
    Relay(tradeHandler->OnBargainingEnded, OnBargainingEnded);
    Relay(inputHandler->OnFirstCardSelected, OnFirstCardSelected);
    Relay(inputHandler->OnFirstThrown, OnFirstCardPlayed);
}

void CardTradeGameplayController::ResetMiniGame() {
    isRewardedWatched = false;
    tradeHandler->ResetGame();
    inputHandler->Reset();
}

} // namespace Jestrum::CardTradeMiniGame
