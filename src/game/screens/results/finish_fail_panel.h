#pragma once

#include "game/screens/ui_panel.h"

namespace Jestrum::UI {

/// Closes a level that was lost: the player plays it again or moves past it. With offers on, one of the two costs an
/// ad and the other is free but comes later; an ad that is not watched to its end yields the free one.
class FinishFailPanel : public UIPanel {
public:
    Engine::Ref<Engine::Button> rewardedContinueButton;
    Engine::Ref<Engine::Button> retryButton;
    Engine::Ref<Engine::Button> rewardedRetryButton;
    Engine::Ref<Engine::Button> continueButton;
    /// The only button while offers are off.
    Engine::Ref<Engine::Button> rewardedLessRetryButton;
    Engine::Ref<Engine::Text> levelText;
    /// Under `levelText`: who won, or how the level went.
    Engine::Ref<Engine::LocalizedText> verdictText;

    /// Decides the wiring, so it cannot change after creation.
    bool showRewardedButton = false;
    float showPanelDelay = 0.0F;
    float showRetryDelay = 1.0F;

    /// Reversed, it is the retry that costs the ad.
    void SetButtons(bool isReversedRewarded) { _isReversedButtons = isReversedRewarded; }

private:
    void OnCreate() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

    Engine::Routine OnShowPanelRoutine();

    void RetryButtonClicked();
    void ContinueButtonClicked();
    void RewardedContinueButtonClicked();
    void RewardedRetryButtonClicked();
    void RewardedFinishedContinue(bool isCompleted);
    void RewardedFinishedRetry(bool isCompleted) { RewardedFinishedContinue(!isCompleted); }

    bool _isReversedButtons = false;
};

} // namespace Jestrum::UI
