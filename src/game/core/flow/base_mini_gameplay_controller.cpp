/*
 * Drives a mini-game through its level and turns its outcome into events of the core bus. The
 * public steps wrap the virtual ones, so a caller that used the virtual ones directly would leave
 * the screen uninformed. Endings with cards either give them first or expect them given, then ask
 * for the end screen.
 */
#include "game/core/flow/base_mini_gameplay_controller.h"

#include "engine/core/while_alive.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/levels/level.h"

namespace Jestrum {

void BaseMiniGameplayController::SetLevelAndData(const Engine::Ref<Level>& level, const LevelDataHandle& /*data*/) {
    GlobalSaveData::LastGameType = level->miniGamePrefabType;
    _level = level;
}

void BaseMiniGameplayController::SetUpperLevelManagers(const Engine::Ref<Jestrum::CameraController>& cameras,
                                                       const Engine::Ref<CharacterController>& /*crowd*/) {
    cameraController = cameras;
}

void BaseMiniGameplayController::PrepareForLevel() {
    CoreEventSystem::MiniGamePrepared(*this);
    PrepareMiniGame();
}

void BaseMiniGameplayController::StartGameplay() {
    CoreEventSystem::MiniGameStarted(*this);
    StartMiniGame();
}

void BaseMiniGameplayController::ResetGameplay() {
    // The game is cleared first, so a screen that hears of the reset finds the controller already
    // reset.
    ResetMiniGame();
    CoreEventSystem::MiniGameReset(*this);
}

void BaseMiniGameplayController::FinishWithGameplayDone(bool wasBonusLevel, bool finishWithPanels) {
    CoreEventSystem::RaiseOnMiniGameFinished(wasBonusLevel, finishWithPanels);
}

void BaseMiniGameplayController::FailMiniGame(bool isReversedRewarded) {
    CoreEventSystem::RaiseOnMiniGameFailed(isReversedRewarded);
}

void BaseMiniGameplayController::FinishWithOpenedCards(const std::vector<int>& ids) {
    // The flag is fixed to true, so the level's coins are paid here whatever the level's type.
    GiveEarnedCards(ids, true);
    FinishWithCardsGiven(ids);
}

void BaseMiniGameplayController::FinishWithCardsGiven(const std::vector<int>& ids) {
    // Reads the stored level, so SetLevelAndData must have run before a level can end this way.
    CoreEventSystem::RaiseOnShowNewCards(ids, IsRewardedWatched(), IsBonusGame(_level->MiniGamePrefabType()));
}

void BaseMiniGameplayController::FinishWithRewardedCardsOpened(const std::vector<int>& ids, bool wasBonusLevel,
                                                               const std::string& buttonText,
                                                               const std::string& adOrigin,
                                                               const std::string& adPanel) {
    GiveEarnedCards(ids, true);

    // The answer may come after this controller is destroyed; the guard keeps the captured pointer
    // from being used then.
    const auto onAnswered = Engine::WhileAlive(this, [this](bool wasWatched) { RewardedOfferAnswered(wasWatched); });
    CoreEventSystem::RaiseOnShowRewardedNewCards(ids, onAnswered, wasBonusLevel, buttonText, adOrigin, adPanel);
}

void BaseMiniGameplayController::RewardedOfferAnswered(bool wasWatched) {
    if (!wasWatched) {
        // A declined offer ends the level as a won bonus level without panels.
        FinishWithGameplayDone(true, false);
        return;
    }

    GameManager::Instance()->ChangeCurrentGameState(GameState::MainGameplay);
    RewardedWatchedAtTheEnd();
}

} // namespace Jestrum
