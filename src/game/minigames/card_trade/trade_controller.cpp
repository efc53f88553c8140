/*
 * Holds what both traders share: the hand's cards, the flight of a thrown card and the arm that
 * acts out a request. Request and Throw are routines that raise their event only at the end, so
 * stopping the trader's routines also silences the event. A thrown card leaves myHand but stays a
 * child of this object until the reset destroys it.
 */
#include "game/minigames/card_trade/trade_controller.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/services/sound_manager.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

void TradeController::OnCreate() {
    arm->OnArmAnimCompleted.Subscribe(this, &TradeController::ArmAnimCompleted);
}

CardList TradeController::MyHandProperties() const {
    CardList properties;
    for (const Ref<TradeCard>& card : myHand) {
        properties.push_back(card->Properties());
    }
    return properties;
}

Routine TradeController::Request(void (ArmController::*press)(), const Event<>* announcement) {
    // Set before the press: if the arm finished within the call, setting it afterwards would leave
    // the routine waiting for good.
    _isWaitingArmAnim = true;
    std::invoke(press, *arm);
    co_await Until([this] { return !_isWaitingArmAnim; });
    announcement->Raise();
}

void TradeController::GenerateCards(const CardList& properties) {
    // Clears only the cards still held; those already thrown stay on the table.
    ClearHand();
    for (const MemeCardHandle& entry : properties) {
        const Ref<TradeCard> card = Instantiate(cardPrefab, Object());
        card->Initialize(entry);
        card->PlayShinyEffect(true);
        card->PlayOutlineEffect(true);
        myHand.push_back(card);
    }
}

Tween TradeController::Fly(const TradeCard& card, Vec3 to) {
    return TweenMove(card.Object(), to, ThrowDuration).SetEase(Ease::InCubic);
}

Routine TradeController::Throw(Ref<TradeCard> card, Vec3 to) {
    // Leaves the hand before the flight, so that HasCard is already right for whoever hears
    // OnCardThrown. The card is taken by value because the hand's own reference goes here.
    std::erase(myHand, card);
    card->ToggleTouchState(false);
    co_await Fly(*card, to);
    CardThrow(*card);
}

Routine TradeController::CardThrow() {
    co_await NextFrame();
}

void TradeController::CardThrow(TradeCard& card) const {
    SoundManager::Instance()->PlayHardDrop();
    OnCardThrown.Raise(card);
}

void TradeController::HideNonThrown() const {
    for (const Ref<TradeCard>& card : myHand) {
        card->Object()->SetActive(false);
    }
}

void TradeController::ClearHand() {
    for (const Ref<TradeCard>& card : std::exchange(myHand, {})) {
        Destroy(card->Object());
    }
}

void TradeController::ResetTradeController() {
    // Comes first, so that no flight or request goes on with cards that are about to be destroyed.
    StopAllRoutines();
    ToggleArm(false);
    arm->buttonController->Restore();
    myHand.clear();
    // Searches the children because thrown cards are no longer in myHand.
    for (const Ref<TradeCard>& card : Object()->GetAllInChildren<TradeCard>(true)) {
        Destroy(card->Object());
    }
}

} // namespace Jestrum::CardTradeMiniGame
