#include "game/minigames/table_game/table_game_controller.h"

#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/services/camera_controller.h"

namespace Jestrum {

void TableGameController::PrepareMiniGame() {
    cameraController->AddMinigameCamera(Jestrum::CameraController::CameraType::GameCamera, TableCamera());
}

void TableGameController::ChangeCamera(float seconds) {
    cameraController->ActivateCamera(Jestrum::CameraController::CameraType::GameCamera, seconds);
}

void TableGameController::WinAhead(const std::vector<int>& ids) {
    // The won level goes to the device with its cards: a launch after a quit or a kill shows them, then the result
    // panel, and plays the next level.
    GameplayController::CountLevelOnTheTableWonAhead();
    GiveEarnedCards(ids, false);
}

void TableGameController::FinishGameWithCardsGiven(const std::vector<int>& ids) {
    GameplayController::CountLevelOnTheTableWonAhead();
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &TableGameController::ShowCardsEarnedFinished);
    ShowEarnedCards(ids, false);
}

void TableGameController::ShowCardsEarnedFinished() {
    UIEventSystem::OnShowCardsEarnedFinished.Unsubscribe(this, &TableGameController::ShowCardsEarnedFinished);
    FinishWithGameplayDone(false, true);
}

} // namespace Jestrum
