#include "game/minigames/pack_selection/pack_selection_gameplay_controller.h"

#include "engine/core/while_alive.h"
#include "engine/render/virtual_camera.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/camera_controller.h"
#include "game/minigames/pack_selection/pack_selection_game.h"
#include "game/screens/card_pack/pack_selection_events.h"

namespace Jestrum::PackSelectionGame {
namespace {

constexpr float ReturnToTableDelay = 0.25F;
constexpr float RowChangeDelay = 0.35F;
constexpr float OfferDelay = 0.25F;
constexpr float FinishDelay = 0.2F;

/// Stores that the player is owed the pick of a row, in the frame that paid for it, with the number of its level.
void OwePick(OwedPackRow row, int level) {
    GlobalSaveData::Unshown.packRow = row;
    GlobalSaveData::Unshown.ownerLevel = level;
    GlobalSaveData::Store();
}

} // namespace

void PackSelectionGameplayController::PrepareMiniGame() {
    using Self = PackSelectionGameplayController;
    PackSelectionEvents::OnPackOpened.Subscribe(this, &Self::PackOpened);
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &Self::ShowCardsEarnedFinished);
    PackSelectionEvents::OnNoThanksPressed.Subscribe(this, &Self::NoThanksPressed);
    PackSelectionEvents::OnRewardedPressed.Subscribe(this, &Self::RewardedPressed);

    packSelectionGame->SetPackOpenPoint(packOpenPoint);
    packSelectionGame->CreatePacks();
    packSelectionGame->PlacePacks();

    cameraController->AddMinigameCamera(Jestrum::CameraController::CameraType::GameCamera, packOpenCamera);
    cameraController->ActivateCamera(Jestrum::CameraController::CameraType::GameCamera, 0.0F);
}

void PackSelectionGameplayController::StartMiniGame() {
    // A launch after the second row's ad was watched, and before its pick, owes that pick.
    if (GlobalSaveData::Unshown.packRow == OwedPackRow::Second) {
        packSelectionGame->Object()->SetActive(false);
        CreateRewardedRow();
        _rewardedPackSelection->Object()->SetLocalPosition(moveDownPosition);
        RewardedFinished(true);
        return;
    }

    // Started in the frame in which the meter pays for the level: the pick is owed from here on. The level is counted
    // just after it starts; one made again by a launch for its owed pick was counted when it was first made.
    const bool isRemade = GlobalSaveData::Unshown.packRow == OwedPackRow::First;
    OwePick(OwedPackRow::First, GlobalSaveData::Level() - (isRemade ? 1 : 0));
    packSelectionGame->StartGame();
    packSelectionGame->AllowInput();
}

void PackSelectionGameplayController::PackOpened(const std::vector<int>& ids) {
    // The chosen pack gave its cards as it was drawn.
    if (isRewardedWatched) {
        FinishWithCardsGiven(ids);
    } else {
        ShowEarnedCards(ids, true);
    }
}

Engine::Routine PackSelectionGameplayController::RewardedRoutine() {
    co_await Engine::Seconds(ReturnToTableDelay);
    GameManager::Instance()->ChangeCurrentGameState(GameState::MainGameplay);

    co_await Engine::Seconds(RowChangeDelay);
    packSelectionGame->MoveOutOfScreen(outOfScreenPoint->LocalPosition());
    CreateRewardedRow();
    co_await _rewardedPackSelection->MoveDown(moveDownPosition);

    co_await Engine::Seconds(OfferDelay);
    PackSelectionEvents::RaiseOnShowRewardedPanel();
}

void PackSelectionGameplayController::CreateRewardedRow() {
    _rewardedPackSelection = Engine::Instantiate(rewardedPackSelectionGamePrefab, Object());
    _rewardedPackSelection->Object()->SetLocalPosition(rewardedGameAppearPos);
    _rewardedPackSelection->Object()->SetLocalEuler(tableRotation);

    _rewardedPackSelection->SetPackOpenPoint(packOpenPoint);
    _rewardedPackSelection->CreatePacks();
    _rewardedPackSelection->UseRewardedPacks();
    _rewardedPackSelection->PlacePacks();
}

void PackSelectionGameplayController::RewardedPressed() {
    AdManager::Instance()->RequestReward(
        "epic_pack", "pack_selection",
        Engine::WhileAlive(this, [this](bool wasWatched) { RewardedFinished(wasWatched); }));
}

void PackSelectionGameplayController::RewardedFinished(bool wasWatched) {
    if (!wasWatched) {
        FinishWithGameplayDone(true, false);
        return;
    }

    RewardedWatchedAtTheEnd();
    OwePick(OwedPackRow::Second, GlobalSaveData::Level() - 1);
    _rewardedPackSelection->StartGame();
    _rewardedPackSelection->AllowInput();
}

Engine::Routine PackSelectionGameplayController::DelayedFinish() {
    co_await _rewardedPackSelection->ScaleOut();
    _rewardedPackSelection->Object()->SetActive(false);

    co_await Engine::Seconds(FinishDelay);
    FinishWithGameplayDone(true, false);
}

} // namespace Jestrum::PackSelectionGame
