/*
 * Presents a failed level and leads on to a retry or to the next step, either directly or by way
 * of a rewarded ad. After a delay it shows the verdict with a single retry button, or a rewarded
 * button that a plain one joins later. Each click handler acts only if `TakeAnswer` lets it, and
 * then hands control to GameManager.
 */
#include "game/screens/results/finish_fail_panel.h"

#include "engine/assets/localization.h"
#include "engine/core/while_alive.h"
#include "engine/ui/text.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/results/verdict.h"
#include "game/screens/switching.h"

namespace Jestrum::UI {
namespace {

constexpr const char* AdScreen = "finish_fail";

/// The game goes on behind it.
void ShowInterstitial(const std::string& origin) {
    // With interstitials switched off only the ad is skipped; the caller carries on in the same
    // way.
    if (GameManager::Instance()->isInterEnabled) {
        AdManager::Instance()->ShowInterstitial(origin, AdScreen);
    }
}

} // namespace

void FinishFailPanel::OnCreate() {
    // Read here for the wiring and again on every showing, so it must be set before creation and
    // stay as it is: the buttons of the other layout have no handlers.
    if (showRewardedButton) {
        rewardedContinueButton->OnClick.Subscribe(this, &FinishFailPanel::RewardedContinueButtonClicked);
        retryButton->OnClick.Subscribe(this, &FinishFailPanel::RetryButtonClicked);
        rewardedRetryButton->OnClick.Subscribe(this, &FinishFailPanel::RewardedRetryButtonClicked);
        continueButton->OnClick.Subscribe(this, &FinishFailPanel::ContinueButtonClicked);
    } else {
        rewardedLessRetryButton->OnClick.Subscribe(this, &FinishFailPanel::RetryButtonClicked);
    }
}

void FinishFailPanel::OnShowPanel() {
    StartRoutine(OnShowPanelRoutine());
}

void FinishFailPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    // Hiding during one of the delays would otherwise let the routine bring up its texts and
    // buttons on a hidden panel.
    StopAllRoutines();
    SetButtonsActive(
        {rewardedContinueButton, retryButton, rewardedRetryButton, continueButton, rewardedLessRetryButton}, false);
}

Engine::Routine FinishFailPanel::OnShowPanelRoutine() {
    co_await Engine::Seconds(showPanelDelay);
    UIPanel::OnShowPanel();
    levelText->SetText(Engine::Localization::Translate("Result/Level"));
    verdictText->SetTerm(VerdictTerm(false));

    if (!showRewardedButton) {
        rewardedLessRetryButton->Object()->SetActive(true);
        co_return;
    }

    (_isReversedButtons ? rewardedRetryButton : rewardedContinueButton)->Object()->SetActive(true);
    // The plain button offers the opposite of the rewarded one: retry beside a rewarded continue,
    // or continue beside a rewarded retry when reversed.
    StartRoutine(OfferButtonAfter(showRetryDelay, _isReversedButtons ? continueButton : retryButton));
}

void FinishFailPanel::RetryButtonClicked() {
    if (TakeAnswer()) {
        // Stored before the ad and the retry, so the failure is already on record if the game is
        // closed during either.
        GlobalSaveData::IsLastQuestionFailed = true;
        GlobalSaveData::Store();
        ShowInterstitial("retry");
        GameManager()->RetryGameplay();
    }
}

void FinishFailPanel::ContinueButtonClicked() {
    if (TakeAnswer()) {
        ShowInterstitial("continue");
        GameManager()->ContinueGameplay();
    }
}

void FinishFailPanel::RewardedContinueButtonClicked() {
    if (TakeAnswer()) {
        // The reply comes after this handler has returned, possibly when the panel is gone, hence
        // the guard around the captured `this`.
        AdManager::Instance()->RequestReward(
            "fail_continue", AdScreen,
            Engine::WhileAlive(this, [this](bool isCompleted) { RewardedFinishedContinue(isCompleted); }));
    }
}

void FinishFailPanel::RewardedRetryButtonClicked() {
    if (TakeAnswer()) {
        AdManager::Instance()->RequestReward("fail_retry", AdScreen, Engine::WhileAlive(this, [this](bool isCompleted) {
                                                 RewardedFinishedRetry(isCompleted);
                                             }));
    }
}

void FinishFailPanel::RewardedFinishedContinue(bool isCompleted) {
    // An ad that was not completed still has to lead somewhere, because the answer is already
    // taken; the player gets a retry instead of the continue.
    if (isCompleted) {
        GameManager()->ContinueGameplay();
    } else {
        GameManager()->RetryGameplay();
    }
}

} // namespace Jestrum::UI
