#pragma once

#include "game/screens/ui_panel.h"

#include <vector>

namespace Jestrum::WheelOfFortune {

class WheelOfFortune;

/// The daily treat: a free spin of the standard wheel, then the offer of the epic wheel for a rewarded ad, then the
/// menu. A prize of cards leaves for the cards-earned panel and comes back, so only the first showing sets things up.
/// A prize is drawn and paid as its wheel starts turning, in the frame of the tap or of the ad, together with the day
/// on which the wheel was offered; the turning wheel and the coins or cards that follow only show it.
class WheelOfFortunePanel : public UI::UIPanel {
public:
    Engine::Ref<WheelOfFortune> standardWheel;
    Engine::Ref<WheelOfFortune> epicWheel;
    Engine::Ref<Engine::Button> spinButton;
    Engine::Ref<Engine::Button> epicSpinButton;
    Engine::Ref<Engine::Button> noThanksButton;

private:
    void OnCreate() override;
    void OnShowPanel() override;

    void SpinButtonClicked();
    void EpicSpinButtonClicked();
    void NoThanksButtonClicked();
    void EpicOfferAnswered(bool wasWatched);
    void Spin(WheelOfFortune& wheel);
    void Pay(WheelOfFortune& wheel);
    /// The paid prize is shown no more; says whether it was still to be shown.
    bool TakeShowing();

    void StandardWheelCompletedWithMoney(int amount);
    void StandardWheelCompletedWithCards(const std::vector<int>& ids);
    void EpicWheelCompletedWithMoney(int amount);
    void EpicWheelCompletedWithCards(const std::vector<int>& ids);
    void StandardShowEarnedCardsFinished();
    void EpicShowEarnedCardsFinished();

    /// Lets the player see where the wheel has stopped, then runs `show`.
    void Settle(WheelOfFortune& wheel, std::function<void()> show);
    Engine::Routine OfferEpicWheel();
    void ReturnToMenu();

    bool _isFirstSpin = true;
    /// Spun, and its paid prize not shown yet.
    Engine::Ref<WheelOfFortune> _unshownWheel;
    Engine::RoutineHandle _epicOffer;
};

} // namespace Jestrum::WheelOfFortune
