/*
 * Scales pop-ups in and out and runs the rewarded offer on top of that. An offer arrives with its
 * callback, the pop-up grows, and either button locks both before the callback hears the outcome.
 */
#include "game/screens/results/pop_up_ui.h"

#include "engine/core/while_alive.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/switching.h"

namespace Jestrum::UI {

Engine::Tween PopUpUI::Show() {
    return ScaleTo(_targetScale, scaleUpTime, scaleUpEase);
}

Engine::Tween PopUpUI::Hide(float hideTime) {
    // Hide(-1) takes scaleDownTime, 0.5 seconds unless set otherwise; Hide(0) passes its zero on
    // as the duration.
    return ScaleTo({}, Engine::Approximately(hideTime, DefaultHideTime) ? scaleDownTime : hideTime, scaleDownEase);
}

void PopUpUI::OnCreate() {
    // Read before the next line zeroes the scale, or Show would have nothing to grow to.
    _targetScale = Object()->LocalScale();
    Object()->SetLocalScale(0.0F);
}

Engine::Tween PopUpUI::ScaleTo(Engine::Vec3 scale, float duration, Engine::Ease ease) {
    // A show and a hide may overlap; the older tween must not go on writing the same scale.
    _scaleTween.Kill();
    _scaleTween = Engine::TweenScale(Object(), scale, duration).SetEase(ease);
    return _scaleTween;
}

void RewardedPopUp::UIEventSystemOnOnPrepareNewCardRewarded(const std::vector<int>& /*ids*/,
                                                            const std::function<void(bool)>& callBack,
                                                            const std::string& buttonText, const std::string& adOrigin,
                                                            const std::string& adPanel) {
    // Also stops the "no thanks" delay of an earlier offer, which could otherwise bring that
    // button up too soon in this one.
    LockButtons();
    noThanksButton->Object()->SetActive(false);
    _offer = {callBack, adOrigin, adPanel};
    rewardedButtonText->SetText(buttonText);

    Show();
    rewardedButton->SetInteractable(true);
    _noThanksRoutine = StartRoutine(OfferButtonAfter(noThanksDelay, noThanksButton));
}

void RewardedPopUp::OnCreate() {
    PopUpUI::OnCreate();
    rewardedButton->OnClick.Subscribe(this, &RewardedPopUp::OnRewardedClicked);
    noThanksButton->OnClick.Subscribe(this, &RewardedPopUp::OnNoThanksClicked);
    LockButtons();
}

void RewardedPopUp::OnRewardedClicked() {
    LockButtons();
    AdManager::Instance()->RequestReward(
        _offer.origin, _offer.panelName,
        Engine::WhileAlive(this, [this](bool wasWatched) { RewardedFinished(wasWatched); }));
}

void RewardedPopUp::OnNoThanksClicked() {
    LockButtons();
    Hide(DefaultHideTime);
    _offer.Answer(false);
}

void RewardedPopUp::RewardedFinished(bool wasWatched) {
    // Before the answer, since the callback may make a new offer: its Show then replaces this
    // tween, whereas a hide after it would shrink the new offer.
    Hide(0.0F);
    _offer.Answer(wasWatched);
}

void RewardedPopUp::LockButtons() {
    _noThanksRoutine.Stop();
    rewardedButton->SetInteractable(false);
    noThanksButton->SetInteractable(false);
}

} // namespace Jestrum::UI
