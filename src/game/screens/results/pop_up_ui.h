#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/screens/results/rewarded_offer.h"

namespace Jestrum::UI {

/// A pop-up that waits at scale zero and springs to the scale that it was built with.
class PopUpUI : public Engine::Component {
public:
    /// As a hide time, it stands for `scaleDownTime`.
    static constexpr float DefaultHideTime = -1.0F;

    float scaleUpTime = 1.0F;
    Engine::Ease scaleUpEase = Engine::Ease::OutElastic;
    float scaleDownTime = 0.5F;
    Engine::Ease scaleDownEase = Engine::Ease::InBack;

    /// Each returns its tween, for a routine to wait on.
    virtual Engine::Tween Show();
    virtual Engine::Tween Hide(float hideTime);

protected:
    void OnCreate() override;

private:
    Engine::Tween ScaleTo(Engine::Vec3 scale, float duration, Engine::Ease ease);

    Engine::Vec3 _targetScale;
    Engine::Tween _scaleTween;
};

/// An offer of a rewarded ad as a pop-up, with a "no thanks" that comes later.
class RewardedPopUp : public PopUpUI {
public:
    Engine::Ref<Engine::Button> rewardedButton;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::Text> rewardedButtonText;
    float noThanksDelay = 0.0F;

    /// Fits `UIEventSystem::OnPrepareNewCardRewarded`, to which the pop-up does not subscribe by itself.
    void UIEventSystemOnOnPrepareNewCardRewarded(const std::vector<int>& ids, const std::function<void(bool)>& callBack,
                                                 const std::string& buttonText, const std::string& adOrigin,
                                                 const std::string& adPanel);

private:
    void OnCreate() override;

    void OnRewardedClicked();
    void OnNoThanksClicked();
    void RewardedFinished(bool wasWatched);
    void LockButtons();

    RewardedOffer _offer;
    Engine::RoutineHandle _noThanksRoutine;
};

} // namespace Jestrum::UI
