/*
 * Drives the room's progress bar from events. An upgrade event sends a star flying and starts a
 * wait, while the new amount is only stored; the bar moves once the wait is over and a star lands
 * or none is left in flight. The end of the fill, or showing the bar again later, leads to the
 * check that reports a complete room.
 */
#include "game/core/room/progress_bar_controller.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/idle_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum {

using namespace Engine;

void ProgressBarController::OnCreate() {
    ShowProgressBar(false);

    UIEventSystem::OnUnlockableCanvasShown.Subscribe(this, &ProgressBarController::ShowProgressBar);
    UIEventSystem::OnSetMaxAndCurrentUnlockableAmount.Subscribe(
        this, &ProgressBarController::SetMaxAndCurrentUnlockableAmount);
    // The handler only stores the amount; the slider keeps its old value until MoveBar tweens it
    // there.
    UIEventSystem::OnUnlockablePercentChanged.Subscribe(this, &ProgressBarController::SetSliderValue);
    Idle::IdleEvents::OnUnlockableUpgradedTransform.Subscribe(this, &ProgressBarController::AddStarToProgressBar);
    starWidget->OnCurrencyParticleMovementFinished.Subscribe(this, &ProgressBarController::OnParticleMovementFinished);
}

void ProgressBarController::OnFrame() {
    if (!_firstStarMovementFinished) {
        _waitForFirstStarDuration -= Time::Delta();
    }

    // The stars all landed early, or were dropped when the bar was hidden.
    if (IsDueToMove() && !starWidget->HasParticlesInFlight()) {
        MoveBar();
    }
}

void ProgressBarController::ShowProgressBar(bool isShow) {
    Object()->SetActive(isShow);

    // The player may have quit, or started a level, between the last upgrade and the full bar.
    if (isShow && _firstStarMovementFinished) {
        CheckIfMaxUnlockedReached();
    }
}

void ProgressBarController::SetMaxAndCurrentUnlockableAmount(int current, int max) {
    // A fill still running towards the old amount would otherwise overwrite the value set below.
    KillTweens(progressBar);
    _maxUnlockableAmount = max;
    _currentAmount = current;

    progressBar->SetMaxValue(static_cast<float>(max));
    progressBar->SetValue(static_cast<float>(current));
    ShowPercent();
    SetImages();
}

void ProgressBarController::SetImages() {
    const auto index = static_cast<std::size_t>(Idle::IdleSaveData::CurrentIdleEnvironmentIndex);
    if (!environmentSprites.empty()) {
        // The remainder wraps both pictures round the list: with 4 sprites and index 3, the
        // current one is sprite 3 and the next is sprite 0.
        currentEnvironmentImage->SetSprite(environmentSprites[index % environmentSprites.size()]);
        nextEnvironmentImage->SetSprite(environmentSprites[(index + 1) % environmentSprites.size()]);
    }
}

void ProgressBarController::ShowPercent() {
    constexpr float Full = 100.0F;
    const auto max = static_cast<float>(_maxUnlockableAmount);
    // A maximum of zero reads as 100% and avoids a division by zero; a value of 3 out of 4 gives
    // 75%.
    percentText->SetText(fmt::format("{0}%", RoundToInt(max > 0.0F ? progressBar->Value() * Full / max : Full)));
}

void ProgressBarController::AddStarToProgressBar(const Ref<SceneObject>& upgraded) {
    // Each upgrade starts the wait afresh, so a second one 0.6 seconds after the first puts the
    // move off until a full second after the second.
    _firstStarMovementFinished = false;
    _waitForFirstStarDuration = FirstStarWait;
    starWidget->AddCurrencyWithAnimation(1, Camera::Main()->WorldToScreenPoint(upgraded->Position()));
}

void ProgressBarController::OnParticleMovementFinished() {
    // A star that lands during the wait gives only the haptic tick, as do those that land after
    // the bar has set off.
    if (IsDueToMove()) {
        MoveBar();
    }
    Common::HapticHelper::Play(Common::HapticType::LightImpact);
}

void ProgressBarController::MoveBar() {
    // Set first, because it makes IsDueToMove false: later stars and frames then can't start the
    // sound and the fill again before the next upgrade.
    _firstStarMovementFinished = true;
    SoundManager::Instance()->PlayProgressBar();

    TweenSlider(progressBar, static_cast<float>(_currentAmount), FillDuration)
        .OnUpdate([this] { ShowPercent(); })
        .OnComplete([this] { CheckIfMaxUnlockedReached(); });
    starBurst->Play();
}

void ProgressBarController::CheckIfMaxUnlockedReached() {
    // A hidden bar waits, or the room would be swapped under a running level.
    // The room's own mark says whether the full bar is news: the last room stays, and a notice is shown once.
    if (Object()->IsActiveSelf() && _currentAmount == _maxUnlockableAmount && room->IsNewRoomNoticeOwed()) {
        Idle::IdleEvents::RaiseOnMaxUnlockableReached();
    }
}

} // namespace Jestrum
