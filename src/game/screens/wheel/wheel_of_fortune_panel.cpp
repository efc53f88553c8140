/*
 * Leads the player through two spins, with a delay or an event between the steps. A tap spins the
 * standard wheel, Spin draws and pays at once, and the wheel's completion event runs Settle, which
 * shows the prize after a pause. Coins lead straight on to OfferEpicWheel, while cards first wait
 * for the shared event that says they have been shown. The epic wheel takes the same path but ends
 * in ReturnToMenu, as does declining it or not watching the ad.
 */
#include "game/screens/wheel/wheel_of_fortune_panel.h"

#include "engine/core/while_alive.h"
#include "engine/tween/tween.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/switching.h"
#include "game/screens/wheel/wheel_of_fortune.h"
#include "game/screens/wheel/wheel_piece.h"

#include <utility>

namespace Jestrum::WheelOfFortune {
namespace {

constexpr float SpinButtonDelay = 1.5F;
constexpr float PrizeDelay = 0.8F;
constexpr float WheelChangeDelay = 0.5F;
constexpr float NoThanksDelay = 2.0F;

} // namespace

void WheelOfFortunePanel::OnCreate() {
    spinButton->OnClick.Subscribe(this, &WheelOfFortunePanel::SpinButtonClicked);
    epicSpinButton->OnClick.Subscribe(this, &WheelOfFortunePanel::EpicSpinButtonClicked);
    noThanksButton->OnClick.Subscribe(this, &WheelOfFortunePanel::NoThanksButtonClicked);

    standardWheel->OnWheelCompletedWithMoney.Subscribe(this, &WheelOfFortunePanel::StandardWheelCompletedWithMoney);
    standardWheel->OnWheelCompletedWithCards.Subscribe(this, &WheelOfFortunePanel::StandardWheelCompletedWithCards);
    epicWheel->OnWheelCompletedWithMoney.Subscribe(this, &WheelOfFortunePanel::EpicWheelCompletedWithMoney);
    epicWheel->OnWheelCompletedWithCards.Subscribe(this, &WheelOfFortunePanel::EpicWheelCompletedWithCards);
}

void WheelOfFortunePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // Coming back from the cards-earned panel lands here too; setting up again would move the
    // stopped wheel away and offer the free spin a second time.
    if (!_isFirstSpin) {
        return;
    }

    standardWheel->ResetPosition();
    epicWheel->ResetPosition();
    UI::SetButtonsActive({spinButton, epicSpinButton, noThanksButton}, false);

    standardWheel->ShowWheel();
    // The wheel needs 1 second to slide in, so the button appears half a second after it has
    // arrived.
    StartRoutine(UI::OfferButtonAfter(SpinButtonDelay, spinButton));
}

void WheelOfFortunePanel::SpinButtonClicked() {
    // Switched off before the spin, so that a second tap cannot draw and pay another prize.
    spinButton->Object()->SetActive(false);
    Spin(*standardWheel);
    _isFirstSpin = false;
}

void WheelOfFortunePanel::EpicSpinButtonClicked() {
    // Both answers share one TakeAnswer, so the first press wins: while the ad is pending, a press
    // on either button does nothing.
    if (TakeAnswer()) {
        AdManager::Instance()->RequestReward(
            "epic_wheel", "wheel_of_fortune",
            Engine::WhileAlive(this, [this](bool wasWatched) { EpicOfferAnswered(wasWatched); }));
    }
}

void WheelOfFortunePanel::NoThanksButtonClicked() {
    if (TakeAnswer()) {
        EpicOfferAnswered(false);
    }
}

void WheelOfFortunePanel::EpicOfferAnswered(bool wasWatched) {
    // The epic button appears 2 seconds before the other one. If it is answered in that time the
    // routine is still waiting, and would switch the no-thanks button on during the epic spin.
    _epicOffer.Stop();
    UI::SetButtonsActive({epicSpinButton, noThanksButton}, false);

    if (wasWatched) {
        Spin(*epicWheel);
    } else {
        ReturnToMenu();
    }
}

void WheelOfFortunePanel::Spin(WheelOfFortune& wheel) {
    wheel.selector->SetActive(true);
    // The spin has to come before Pay, which reads the piece and cards that it draws.
    wheel.SpinWheelToRandom();
    Pay(wheel);
}

void WheelOfFortunePanel::Pay(WheelOfFortune& wheel) {
    // The prize is drawn as the wheel starts, in the frame of the tap or of the ad that pays for the spin, and goes to
    // the device now with the day that it uses up. The wheel's stop only shows it.
    _unshownWheel = &wheel;
    // Marked before the prize is paid, so that nothing saved during the payment can hold the prize
    // without the used-up day.
    Jestrum::GameManager::MarkWheelOfFortunePlayed();
    if (wheel.DrawnPiece().Type() == WheelPieceType::Coin) {
        MoneyController::Instance()->Pay(wheel.DrawnPiece().AddAmount());
    } else {
        GiveEarnedCards(wheel.DrawnCards(), true);
    }
}

bool WheelOfFortunePanel::TakeShowing() {
    return std::exchange(_unshownWheel, nullptr) != nullptr;
}

void WheelOfFortunePanel::StandardWheelCompletedWithMoney(int amount) {
    Settle(*standardWheel, [this, amount] {
        if (TakeShowing()) {
            MoneyController::Instance()->ShowPaid(amount);
        }
        // Outside the test, so the epic wheel is offered even when there was no prize left to
        // show.
        _epicOffer = StartRoutine(OfferEpicWheel());
    });
}

void WheelOfFortunePanel::StandardWheelCompletedWithCards(const std::vector<int>& ids) {
    // The ids are captured by value: the event passes a reference to the wheel's own list, which
    // its next spin clears.
    Settle(*standardWheel, [this, ids] {
        if (TakeShowing()) {
            ShowEarnedCards(ids, true);
            UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this,
                                                               &WheelOfFortunePanel::StandardShowEarnedCardsFinished);
        }
    });
}

void WheelOfFortunePanel::EpicWheelCompletedWithMoney(int amount) {
    Settle(*epicWheel, [this, amount] {
        if (TakeShowing()) {
            MoneyController::Instance()->ShowPaid(amount);
        }
        ReturnToMenu();
    });
}

void WheelOfFortunePanel::EpicWheelCompletedWithCards(const std::vector<int>& ids) {
    Settle(*epicWheel, [this, ids] {
        if (TakeShowing()) {
            ShowEarnedCards(ids, true);
            UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &WheelOfFortunePanel::EpicShowEarnedCardsFinished);
        }
    });
}

void WheelOfFortunePanel::StandardShowEarnedCardsFinished() {
    // The event is shared, so a subscription left in place would bring the player back to the
    // wheel after cards earned elsewhere.
    UIEventSystem::OnShowCardsEarnedFinished.UnsubscribeAll(this);
    // Showing the panel anew also resets TakeAnswer, which leaves the epic offer open to one
    // answer.
    GameManager()->ChangeCurrentGameState(GameState::WheelOfFortune);
    _epicOffer = StartRoutine(OfferEpicWheel());
}

void WheelOfFortunePanel::EpicShowEarnedCardsFinished() {
    UIEventSystem::OnShowCardsEarnedFinished.UnsubscribeAll(this);
    ReturnToMenu();
}

void WheelOfFortunePanel::Settle(WheelOfFortune& wheel, std::function<void()> show) {
    wheel.selector->SetActive(false);
    Engine::DelayedCall(this, PrizeDelay, std::move(show));
}

Engine::Routine WheelOfFortunePanel::OfferEpicWheel() {
    // Counted from the start of the routine, the standard wheel leaves at 0.5 seconds, the epic
    // one enters at 1.5, its button appears at 2.5 and the no-thanks button at 4.5.
    co_await Engine::Seconds(WheelChangeDelay);
    standardWheel->HideWheel();
    co_await Engine::Seconds(WheelOfFortune::SlideDuration);
    epicWheel->ShowWheel();
    co_await UI::OfferButtonAfter(WheelOfFortune::SlideDuration, epicSpinButton);
    co_await UI::OfferButtonAfter(NoThanksDelay, noThanksButton);
}

void WheelOfFortunePanel::ReturnToMenu() {
    // Pay has already marked the day, so the check for a due wheel does not turn this menu back
    // into the wheel.
    GameManager()->ChangeCurrentGameState(GameState::Menu);
    standardWheel->ResetPosition();
    epicWheel->ResetPosition();
}

} // namespace Jestrum::WheelOfFortune
