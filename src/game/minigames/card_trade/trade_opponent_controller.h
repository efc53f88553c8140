#pragma once

#include "game/minigames/card_trade/trade_controller.h"

namespace Jestrum::CardTradeMiniGame {

/// The computer trader. Its hand mirrors the player's with one card made better, and it answers each move by the trade
/// value: the share of the table's worth that it has put in, in percent.
class TradeOpponentController : public TradeController {
public:
    float enemyDecisionDelay = 0.5F;
    /// It accepts up to this value, less a random amount of at most `acceptRandomness`.
    float acceptMax = 0.0F;
    float acceptRandomness = 0.0F;
    /// It adds a card on request up to this value.
    float addMax = 0.0F;
    /// Opposite corners of where its cards land.
    Engine::Ref<Engine::SceneObject> leftDown;
    Engine::Ref<Engine::SceneObject> rightUp;

    /// The answer that it has just begun: a card, an accept or a request for more. The hand's own event follows once
    /// the arm is back or the card has landed.
    Engine::Event<DecisionType> OnAnswered;
    /// It was asked for more and has nothing left.
    Engine::Event<> OnZeroCard;
    /// The second of the two forced epics, which counts at once and passes no turn.
    Engine::Event<TradeCard&> OnDoubleThrow;

    /// The counts are those that the player was dealt.
    void SetHand(RarityCounts playerRarity) override;
    void DecideAIMove(DecisionType enemyDecision, float tradePercent) {
        StartRoutine(EnemyDecision(enemyDecision, tradePercent));
    }
    using TradeController::CardThrow;
    void ForceThrow() { StartRoutine(CardThrow(enemyDecisionDelay)); }
    /// Finds two more epic cards and throws them.
    void ForceEpicThrow();
    /// Accepts whatever the value.
    Engine::Routine ForceTrade();
    void ResetTradeController() override;

private:
    Engine::Routine EnemyDecision(DecisionType lastDecision, float tradePercent);
    Engine::Routine CardThrow(float delay);
    Engine::Routine CardDoubleThrow();
    /// Also counts the throw.
    Engine::Vec3 FindThrowPosition();

    int _thrownCardCount = 0;
};

} // namespace Jestrum::CardTradeMiniGame
