#pragma once

#include "engine/tween/tween.h"
#include "game/screens/ui_panel.h"

namespace Tovarin::UI::Widgets {
class MultiplierAccuracyWidget;
class UIParticleEffect;
} // namespace Tovarin::UI::Widgets

namespace Jestrum::UI {

/// Closes a level that was won. In its multiplier layout the player takes the level's coins, or stops a swinging arrow
/// and watches an ad for a multiple of them. The other two layouts pay nothing. The level counts as played as soon as
/// the panel shows, so a quit before the player has chosen pays the plain coins, in time for the last save.
class FinishSuccessPanel : public UIPanel {
public:
    enum class FinishSuccessPanelType { DoneOnly, DoneWithMoney, MoneyWithMultiplier };

    Engine::Ref<Engine::Button> doneButton;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Button> getButton;
    Engine::Ref<Engine::Text> levelText;
    /// Under `levelText`: who won, or how the level went.
    Engine::Ref<Engine::LocalizedText> verdictText;
    Engine::Ref<Engine::Text> getButtonText;
    Engine::Ref<Engine::Text> claimButtonText;
    Engine::Ref<Engine::Text> moneyEarnedText;
    Engine::Ref<Tovarin::UI::Widgets::UIParticleEffect> confettiEffect;
    Engine::Ref<Engine::SceneObject> rewardedPanel;
    Engine::Ref<Engine::SceneObject> rewardedlessPanel;
    Engine::Ref<Engine::SceneObject> earningsFrame;
    Engine::Ref<Tovarin::UI::Widgets::MultiplierAccuracyWidget> multiplierAccuracyWidget;

    float showPanelDelay = 0.0F;
    /// Decides the wiring, so it cannot change after creation.
    FinishSuccessPanelType finishPanelType = FinishSuccessPanelType::DoneOnly;
    float showGetButtonDelay = 0.0F;
    float moneyAppearTime = 0.0F;

    /// Raised just before a multiplied reward is paid.
    Engine::Event<float /*multiplier*/> OnStoppedOnMultiplier;

    void SetMoneyAmount(int amount);

private:
    void OnCreate() override;
    /// Late, so that the caption matches the arrow as it is drawn.
    void OnLateFrame() override;
    void OnShowPanel() override;
    void OnHidePanel() override;

    /// Throws for a value that is no layout.
    bool HasMultiplier() const;
    int ClaimAmount() const;

    Engine::Routine OnShowPanelRoutine();
    void StartMultiplier();
    void RefreshClaimCaption();
    void PlayMoneyEffect();

    void ClaimButtonClicked();
    void GetButtonClicked();
    void DoneButtonClicked();
    void OnRewardedFinished(bool isCompleted);
    /// The level's plain coins go to the device as the level is counted; a claim adds the rest after its ad.
    void PayAhead();
    void PayPlainReward();
    /// Only once a showing: tops up what was paid ahead to the amount, and shows it.
    void Pay(int amount);
    Engine::Routine DelayedFinished(bool isAfterRewarded);

    bool _isMultiplierPlaying = false;
    /// The one behind the claim button's caption.
    float _shownMultiplier = 1.0F;
    int _earnedMoney = 0;
    /// Paid as the level was counted, not yet shown.
    bool _isRewardUnshown = false;
    Engine::Tween _showMoneyTween;
};

} // namespace Jestrum::UI
