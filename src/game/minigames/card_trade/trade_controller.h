#pragma once

#include "engine/scene/scene.h"
#include "game/minigames/card_trade/arm_controller.h"
#include "game/minigames/card_trade/trade_types.h"

namespace Engine {
class Tween;
} // namespace Engine

namespace Jestrum::CardTradeMiniGame {

/// Base of both traders: a hand of cards, which are children of its object, and an arm. The arm acts every request out,
/// and the request's event waits for the end of that.
class TradeController : public Engine::Component {
public:
    Engine::Ref<ArmController> arm;
    Engine::Template<TradeCard> cardPrefab;

    Engine::Event<> OnWantMore;
    /// Raised when the card has landed.
    Engine::Event<TradeCard&> OnCardThrown;
    Engine::Event<> OnTradeAccepted;
    Engine::Event<> OnTradeRefused;

    /// Deals a hand for these counts.
    virtual void SetHand(RarityCounts rarity) = 0;
    /// The cards still held.
    const std::vector<Engine::Ref<TradeCard>>& MyHand() const { return myHand; }
    CardList MyHandProperties() const;
    bool HasCard() const { return !myHand.empty(); }
    /// From the start of an arm's motion until the arm is back at rest.
    bool IsWaitingArmAnim() const { return _isWaitingArmAnim; }

    void WantMore() { StartRoutine(Request(&ArmController::More, &OnWantMore)); }
    void AcceptTrade() { StartRoutine(Request(&ArmController::Accept, &OnTradeAccepted)); }
    void RefuseTrade() { StartRoutine(Request(&ArmController::Cancel, &OnTradeRefused)); }

    /// A throw without a card, which only lets a frame pass.
    static Engine::Routine CardThrow();
    /// The card has landed.
    void CardThrow(TradeCard& card) const;

    void ToggleArm(bool isShown) const { arm->Object()->SetActive(isShown); }
    /// Once no move can follow. A reset brings them back.
    void PutButtonsAway() const { arm->buttonController->Retract(); }
    void HideNonThrown() const;
    /// Destroys the cards still held.
    void ClearHand();
    /// Stops whatever the trader is doing, hides the arm, brings the buttons back and destroys every card, thrown or
    /// not.
    virtual void ResetTradeController();

protected:
    void OnCreate() override;

    /// Makes these the cards of the hand.
    void GenerateCards(const CardList& properties);
    /// Takes the card from the hand and flies it to a point of the world.
    Engine::Routine Throw(Engine::Ref<TradeCard> card, Engine::Vec3 to);
    static Engine::Tween Fly(const TradeCard& card, Engine::Vec3 to);

    std::vector<Engine::Ref<TradeCard>> myHand;

private:
    Engine::Routine Request(void (ArmController::*press)(), const Engine::Event<>* announcement);
    void ArmAnimCompleted() { _isWaitingArmAnim = false; }

    bool _isWaitingArmAnim = false;
};

} // namespace Jestrum::CardTradeMiniGame
