/*
 * Runs the result panel of a won level, from the coins paid ahead to the call that ends the
 * gameplay. PayAhead hears that the level was counted; in the multiplier layout it pays the plain
 * coins and notes them in GlobalSaveData::Unshown.levelCoins, which Pay later subtracts from what
 * the answer is worth. Showing goes through a routine that fills the texts and starts the arrow,
 * whose value is copied to _shownMultiplier for caption and payout alike. The button handlers
 * first ask TakeAnswer; claim and get then meet in Pay and DelayedFinished, while done ends the
 * gameplay without a wait.
 */
#include "game/screens/results/finish_success_panel.h"

#include "engine/assets/localization.h"
#include "engine/core/while_alive.h"
#include "engine/ui/text.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/results/verdict.h"
#include "game/screens/switching.h"
#include "widgets/effects/ui_particle_effect.h"
#include "widgets/interactive/multiplier_accuracy_widget.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Jestrum::UI {
namespace {

namespace Localization = Engine::Localization;

/// Time for the coins to fly to the counter.
constexpr float FinishDelay = 1.0F;

} // namespace

// The amount is kept for ClaimAmount and PlayMoneyEffect, so this has to run before either of
// them.
void FinishSuccessPanel::SetMoneyAmount(int amount) {
    _earnedMoney = amount;
    moneyEarnedText->SetText(std::to_string(amount));
    if (HasMultiplier()) {
        getButtonText->SetText(Localization::Format("Result/Get", amount));
    }
}

void FinishSuccessPanel::OnCreate() {
    GameplayController::OnLevelWonCounted.Subscribe(this, &FinishSuccessPanel::PayAhead);
    rewardedPanel->SetActive(HasMultiplier());
    rewardedlessPanel->SetActive(!HasMultiplier());

    if (HasMultiplier()) {
        claimButton->OnClick.Subscribe(this, &FinishSuccessPanel::ClaimButtonClicked);
        getButton->OnClick.Subscribe(this, &FinishSuccessPanel::GetButtonClicked);
    } else {
        earningsFrame->SetActive(finishPanelType == FinishSuccessPanelType::DoneWithMoney);
        doneButton->OnClick.Subscribe(this, &FinishSuccessPanel::DoneButtonClicked);
    }
}

void FinishSuccessPanel::OnLateFrame() {
    if (_isMultiplierPlaying) {
        RefreshClaimCaption();
    }
}

void FinishSuccessPanel::PayAhead() {
    // Stored with the level; the panel's answer pays only what an ad adds, and a launch brings the panel back until it
    // is answered.
    if (HasMultiplier()) {
        // PayPlainReward later hands the same config value to Pay, so a plain answer normally
        // leaves nothing to add. With Level() at 13, the coins are noted for level 12.
        GlobalSaveData::Unshown.levelCoins = RemoteConfigs::MoneyAmountPerLevel;
        // Counted already.
        GlobalSaveData::Unshown.ownerLevel = GlobalSaveData::Level() - 1;
        MoneyController::Instance()->Pay(RemoteConfigs::MoneyAmountPerLevel);
    } else {
        // Done is this layout's only answer, and nothing waits on it: the level's retry help ends with its counting,
        // whatever ends the game on the panel.
        GlobalSaveData::IsLastQuestionFailed = false;
        GlobalSaveData::Store();
    }
}

void FinishSuccessPanel::OnShowPanel() {
    // Arms Pay for one payment in this showing; the layouts with a done button leave it disarmed.
    _isRewardUnshown = HasMultiplier();
    StartRoutine(OnShowPanelRoutine());
}

void FinishSuccessPanel::OnHidePanel() {
    UIPanel::OnHidePanel();
    _isRewardUnshown = false;
    // Ends a show that is still in its delay, which would otherwise open the panel after it was
    // hidden.
    StopAllRoutines();
    confettiEffect->Stop();
    _showMoneyTween.Kill();

    multiplierAccuracyWidget->StopWidget();
    _isMultiplierPlaying = false;
}

bool FinishSuccessPanel::HasMultiplier() const {
    switch (finishPanelType) {
    case FinishSuccessPanelType::DoneOnly:
    case FinishSuccessPanelType::DoneWithMoney: return false;
    case FinishSuccessPanelType::MoneyWithMultiplier: return true;
    }
    throw Engine::ArgumentOutOfRangeError("finishPanelType", finishPanelType);
}

int FinishSuccessPanel::ClaimAmount() const {
    // The level's coins are a remote value, so the product may not fit.
    using Limits = std::numeric_limits<int>;
    const float amount = _shownMultiplier * static_cast<float>(_earnedMoney);
    // The bounds are compared as doubles because a float cannot hold 2147483647: it would round up
    // to 2147483648, which overflows the cast. Fractions are cut off, so 2.5 times 25 coins gives
    // 62.
    return static_cast<int>(std::clamp<double>(amount, Limits::min(), Limits::max()));
}

Engine::Routine FinishSuccessPanel::OnShowPanelRoutine() {
    co_await Engine::Seconds(showPanelDelay);
    UIPanel::OnShowPanel();
    SetMoneyAmount(RemoteConfigs::MoneyAmountPerLevel);
    confettiEffect->Play();
    levelText->SetText(Localization::Translate("Result/Level"));
    verdictText->SetTerm(VerdictTerm(true));

    if (HasMultiplier()) {
        StartMultiplier();
        // The claim button can already be tapped during this wait; the plain reward appears after
        // it.
        co_await Engine::Seconds(showGetButtonDelay);
        getButton->Object()->SetActive(true);
    } else if (finishPanelType == FinishSuccessPanelType::DoneWithMoney) {
        PlayMoneyEffect();
    }
}

void FinishSuccessPanel::StartMultiplier() {
    getButton->Object()->SetActive(false);
    multiplierAccuracyWidget->StartWidget();
    _isMultiplierPlaying = true;
    RefreshClaimCaption();

    // DelayedFinished left both buttons locked if an earlier showing was answered.
    getButton->SetInteractable(true);
    claimButton->SetInteractable(true);
}

void FinishSuccessPanel::RefreshClaimCaption() {
    _shownMultiplier = multiplierAccuracyWidget->GetMultiplier();
    claimButtonText->SetText(Localization::Format("Result/Claim", ClaimAmount()));
}

// For show only: the number rolls from 0 to _earnedMoney over the text that SetMoneyAmount has
// set, and no coins are paid.
void FinishSuccessPanel::PlayMoneyEffect() {
    _showMoneyTween.Complete();
    _showMoneyTween = Engine::TweenValue(this, 0, _earnedMoney, moneyAppearTime,
                                         [this](int shown) { moneyEarnedText->SetText(std::to_string(shown)); });
}

void FinishSuccessPanel::ClaimButtonClicked() {
    if (!TakeAnswer()) {
        return;
    }

    multiplierAccuracyWidget->StopWidget();
    // From here on OnLateFrame leaves _shownMultiplier alone, so the payout after the ad matches
    // the last caption.
    _isMultiplierPlaying = false;
    AdManager::Instance()->RequestReward(
        "money_multiplier", "finish_success_panel",
        Engine::WhileAlive(this, [this](bool isCompleted) { OnRewardedFinished(isCompleted); }));
}

void FinishSuccessPanel::GetButtonClicked() {
    if (TakeAnswer()) {
        PayPlainReward();
    }
}

void FinishSuccessPanel::DoneButtonClicked() {
    if (TakeAnswer()) {
        GlobalSaveData::IsLastQuestionFailed = false;
        GameManager()->FullyFinishGameplay(false);
    }
}

void FinishSuccessPanel::OnRewardedFinished(bool isCompleted) {
    if (!isCompleted) {
        PayPlainReward();
        return;
    }

    OnStoppedOnMultiplier.Raise(_shownMultiplier);
    Pay(ClaimAmount());
    StartRoutine(DelayedFinished(true));
}

void FinishSuccessPanel::PayPlainReward() {
    GlobalSaveData::IsLastQuestionFailed = false;
    Pay(RemoteConfigs::MoneyAmountPerLevel);
    StartRoutine(DelayedFinished(false));
}

// With 50 coins paid ahead, a claim at 3 is worth 150: the missing 100 are paid, and 150 are
// shown. A plain answer of 50 leaves a rest of 0 and is just shown. With nothing noted as paid
// ahead, the whole amount is paid here.
void FinishSuccessPanel::Pay(int amount) {
    if (!std::exchange(_isRewardUnshown, false)) {
        return;
    }
    // What the ad added is stored in the frame in which its end is heard, and the panel is answered in the same write.
    if (const int rest = amount - std::exchange(GlobalSaveData::Unshown.levelCoins, 0); rest != 0) {
        MoneyController::Instance()->Pay(rest);
    }
    MoneyController::Instance()->ShowPaid(amount);
}

Engine::Routine FinishSuccessPanel::DelayedFinished(bool isAfterRewarded) {
    getButton->SetInteractable(false);
    claimButton->SetInteractable(false);
    co_await Engine::Seconds(FinishDelay);
    GameManager()->FullyFinishGameplay(isAfterRewarded);
}

} // namespace Jestrum::UI
