#pragma once

#include "game/minigames/card_trade/trade_hand_controller.h"
#include "game/minigames/card_trade/trade_opponent_controller.h"

namespace Jestrum::CardTradeMiniGame {

class SweeperArms;

/// The referee of a trade. It deals, passes the turn and keeps the trade value. When one side accepts and the other's
/// next move is to accept too, the table turns and the player sweeps the opponent's cards in.
class TradeHandler : public Engine::Component {
public:
    Engine::Ref<TradeHandController> playerHand;
    Engine::Ref<TradeOpponentController> opponentHand;
    /// Carries both hands, and so the thrown cards.
    Engine::Ref<Engine::SceneObject> table;
    Engine::Ref<SweeperArms> sweepers;
    bool firstEnemy = true;
    /// This many moves without a card are a deadlock.
    int maxNonThrownRoundCount = 4;

    Engine::Event<float> OnTradeValueChanged;
    Engine::Event<bool /*isPlayerTurn*/> OnPlayerTurn;
    Engine::Event<> OnOpponentHasNoCard;
    /// The cards have been exchanged: the player's thrown ones have left the collection and the won ones joined it.
    Engine::Event<const std::vector<int>& /*wonIds*/> OnTradeDone;
    Engine::Event<> OnTradeFailed;
    /// The trade has been agreed on or refused; no move follows.
    Engine::Event<> OnBargainingEnded;
    Engine::Event<bool /*isDeadlock*/> OnTradeDeadlock;

    void PrepareTrade();
    void StartTrading();
    void ResetGame();

    void PlayerClickedButton(ButtonType buttonType);
    void PlayerThrow(const Engine::Ref<TradeCard>& selectedCard, Engine::Vec3 throwPosition);

    // The rewards, for the player's turn. Each is ignored once the trade is over.
    void ShuffleCards();
    void ForceTwoEpic();
    /// Ends the bargaining at once: the opponent accepts, and the trade is made with the cards on the table.
    void ForceTrade();

    /// The player may move: the turn is theirs and the bargaining goes on.
    bool IsPlayerTurn() const { return _trade.currentTurn == MoveTurn::Player && !_trade.isOver; }
    bool IsOver() const { return _trade.isOver; }
    /// The opponent's share of what lies on the table, in percent.
    float CurrentValue() const { return _trade.currentValue; }
    void CalculateTradeValue();

private:
    /// What one trader has put on the table.
    struct Side {
        std::vector<Engine::Ref<TradeCard>> thrown;
        /// Never zero, so that the value is always defined.
        float rarityTotal = 0.01F;
        bool hasAccepted = false;
    };

    /// Everything that a reset forgets.
    struct Trade {
        Side player;
        Side opponent;
        MoveTurn currentTurn = MoveTurn::Opponent;
        float currentValue = 1.0F;
        int nonThrownRoundCount = 0;
        /// The player has paid for the trade, which the opponent's next accept makes.
        bool isForced = false;
        /// Agreed, paid for or refused: no move of either side counts any more.
        bool isOver = false;
        /// Both sides have accepted.
        bool isMade = false;
        /// The cards have changed hands in the collection.
        bool isExchanged = false;
    };

    void OnCreate() override;

    void Player_OnWantMore();
    void Player_OnCardThrown(TradeCard& card);
    void Player_OnTradeAccepted();
    void Player_OnTradeRefused();
    void Opponent_OnWantMore();
    void Opponent_OnCardThrown(TradeCard& card);
    void Opponent_OnTradeAccepted();
    void Opponent_OnZeroCard();
    void Opponent_OnDoubleThrow(TradeCard& card);

    void AskOpponent(DecisionType decision) const;
    void Register(Side& side, TradeCard& card);
    void CardLanded(Side& side, TradeCard& card);
    void ResetAcceptBooleans();
    void ChangeTurn(MoveTurn nextTurn);
    Engine::Routine DelayedChangeTurn(float delay, MoveTurn nextTurn);
    void TradeDeadlock(bool isDeadlock) const;
    /// Silences both traders and puts the player's buttons away, so that nothing follows the end. A forced trade
    /// leaves the opponent's for its accept.
    void EndBargaining();
    /// Once: both halves together, in one store.
    void Exchange();
    void Settle();
    Engine::Routine MakeTrade();
    Engine::Tween TableTurn() const;

    Trade _trade;
};

} // namespace Jestrum::CardTradeMiniGame
