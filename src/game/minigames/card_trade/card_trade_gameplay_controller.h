#pragma once

#include "game/minigames/card_trade/trade_input_handler.h"
#include "game/minigames/table_game/table_game_controller.h"

namespace Jestrum::CardTradeMiniGame {

struct CardTradeLevelData : LevelData {};
BOOST_DESCRIBE_STRUCT(CardTradeLevelData, (LevelData), ())

/// The card trade as a level. A trade that is made wins the opponent's cards; one that the player cancels is lost.
class CardTradeGameplayController : public TableGameController {
public:
    Engine::Ref<TradeHandler> tradeHandler;
    Engine::Ref<TradeInputHandler> inputHandler;
    Engine::Ref<Engine::VirtualCamera> tradeCamera;

    // What the referee, the opponent and the input report, for the screen.
    Engine::Event<float> OnTradeValueChanged;
    Engine::Event<DecisionType> OnOpponentAnswered;
    Engine::Event<> OnOpponentHasNoCard;
    Engine::Event<> OnFirstCardSelected;
    Engine::Event<> OnFirstCardPlayed;
    Engine::Event<bool /*isDeadlock*/> OnTradeDeadlock;
    Engine::Event<bool /*isPlayerTurn*/> OnTurnChanged;
    Engine::Event<> OnBargainingEnded;

    void PrepareMiniGame() override;
    /// Listens to the trade from here on, and opens it.
    void StartMiniGame() override;
    /// Stops listening until the trade is started again.
    void ResetMiniGame() override;

    void ShuffleRewardedWatched() const { tradeHandler->ShuffleCards(); }
    void MoreEpicRewardedWatched() const { tradeHandler->ForceTwoEpic(); }
    void ForceTradeRewardedWatched() const { tradeHandler->ForceTrade(); }

private:
    Engine::Ref<Engine::VirtualCamera> TableCamera() const override { return tradeCamera; }
    void FailFinish();
    void StopListening();
};

} // namespace Jestrum::CardTradeMiniGame
