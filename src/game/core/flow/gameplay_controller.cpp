#include "game/core/flow/gameplay_controller.h"

#include "engine/core/time.h"
#include "game/core/book/collection_book_controller.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/collection_book_event_system.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/card_pack_controller.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/store_placement.h"
#include "game/core/levels/level_manager.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/camera_controller.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/reports.h"
#include "utilities/save/save_manager.h"

#include <algorithm>
#include <typeindex>

namespace Jestrum {
namespace {

using CameraType = CameraController::CameraType;
using Common::HapticHelper;
using Common::HapticType;

constexpr int CollectionTutorialLevel = 3;
constexpr int FirstStoreTutorialLevel = 5;
constexpr float CameraMoveDuration = BaseMiniGameplayController::CameraMoveDuration;

} // namespace

void GameplayController::OnCreate() {
    collectionBook->SetCameraController(cameraController);
    CoreEventSystem::OnMiniGameFinished.Subscribe(this, &GameplayController::FinishGameplay);
    CoreEventSystem::OnMiniGameFailed.Subscribe(this, &GameplayController::FailGameplay);
    CoreEventSystem::OnReachPackOpen.Subscribe(this, &GameplayController::ReachPackOpen);
    CoreEventSystem::OnShowNewCards.Subscribe(this, &GameplayController::ShowNewCards);
    CoreEventSystem::OnShowRewardedNewCards.Subscribe(this, &GameplayController::ShowRewardedNewCards);
    Tovarin::Utility::GenericUtilities::SaveManager::OnBeforeSaveClass.Subscribe(this,
                                                                                 &GameplayController::BeforeSaveClass);
}

void GameplayController::SendOnceStored(LevelReportKind kind, int level, int id, float secondsPlayed) {
    const std::type_index classes[] = {typeid(GlobalSaveData)};
    Tovarin::Utility::GenericUtilities::SaveManager::SendOnceStored(classes, [=] {
        switch (kind) {
        case LevelReportKind::Started: Reports::LevelStarted(level, id); break;
        case LevelReportKind::Won: Reports::LevelWon(level, id, secondsPlayed); break;
        case LevelReportKind::Failed: Reports::LevelFailed(level, id, secondsPlayed); break;
        }
    });
}

void GameplayController::BeforeSaveClass(std::type_index saveClass) {
    // A level that a kill ends reports, at the next launch, the seconds played up to the last store.
    if (saveClass == typeid(GlobalSaveData) && _isLevelTimed && GlobalSaveData::StartedLevel.isOpen) {
        GlobalSaveData::StartedLevel.secondsPlayed = std::max(SecondsPlayed(), 0.0F);
    }
}

void GameplayController::PrepareForRuntime() {
    CollectionController::Instance()->InitSaveData();
    DebugOptions::SetRemoteConfigValues();

    idleEnvironmentController->SetLevelOrder();
    idleEnvironmentController->InitSaveData();
    idleEnvironmentController->PrepareForRuntime();
    collectionBook->BookReposition();
    if (storeController) {
        storeController->StoreReposition();
    }

    levelManager->DecideLevelOrder();
    levelManager->SetIdleEnvironmentController(idleEnvironmentController);
    characterController->InitializeCharacterPositions();

    ResourceSystem::Instance()->CleanResources();
    CollectionBookEventSystem::RaiseOnInitializeCollectionBook();
}

void GameplayController::CreateCurrentLevel(bool isBonusLevel) {
    MakeLevel(isBonusLevel, GlobalSaveData::CurrentBonusLevelType);
    if (isBonusLevel) {
        levelManager->IncreaseLevel();
    }
}

void GameplayController::MakeLevel(bool isBonusLevel, BonusLevelType bonusType, bool isNewLevel) {
    const auto [level, data] =
        isBonusLevel ? levelManager->CreateBonusLevel(bonusType) : levelManager->PrepareCurrentLevel();

    _activeGameplay = level->baseMiniGameplayController;
    _activeGameplay->SetLevelAndData(level, data);
    _activeGameplay->SetUpperLevelManagers(cameraController, characterController);
    _activeGameplay->PrepareForLevel();

    if (isBonusLevel) {
        BeginGameplay(isNewLevel);
    } else {
        OpenMenu();
    }
    idleEnvironmentController->ResetUnlockedCounts();
}

void GameplayController::ResumeAfterLaunch() {
    UnshownGains& unshown = GlobalSaveData::Unshown;
    // A damaged save may name cards that the catalog no longer holds, which no panel could show: they are dropped, as
    // no range can say which ids the catalog holds, and an id moved to another would show a card never given.
    std::erase_if(unshown.cards, [](int id) { return !GlobalSaveData::CollectedCardDictionary.contains(id); });
    // What a level pays is settled now, with the remote values.
    unshown.levelCoins = Engine::Range::HoldTo<int>(Engine::Range::For<UnshownGains>("levelCoins"), unshown.levelCoins,
                                                    UnshownGains::KeyOf("levelCoins"), "the remote values");
    // A result panel or a pick is owed only by the last level counted; one that names another level gives nothing.
    if (!IsLastLevelCounted(unshown.ownerLevel)) {
        unshown.levelCoins = 0;
        unshown.packRow = OwedPackRow::None;
    }
    ReportEndOfLevelLeftUnended();

    const bool isOwed = unshown.packRow != OwedPackRow::None || !unshown.cards.empty() || unshown.levelCoins > 0 ||
                        CardPackController::IsTheMeterFull();
    if (isOwed) {
        StartRoutine(ShowUnshownGains());
    } else {
        CreateCurrentLevel(false);
    }
}

Engine::Routine GameplayController::ShowUnshownGains() {
    // The screens are given the game once loading has ended, after this frame.
    co_await Engine::NextFrame();
    const UnshownGains& unshown = GlobalSaveData::Unshown;
    cameraController->ActivateCamera(CameraType::IdleCamera, 0.0F);

    if (unshown.packRow != OwedPackRow::None) {
        // Counted and reported as started when it was made; the row itself knows which of its picks is owed.
        MakeLevel(true, BonusLevelType::PackOpen, false);
        co_return;
    }

    if (!unshown.cards.empty()) {
        ShowEarnedCards(unshown.cards, unshown.cardsWithLevelCoins);
        co_await Engine::Until([] { return GlobalSaveData::Unshown.cards.empty(); });
    }

    if (unshown.levelCoins > 0) {
        // The panel's answer leads on through the meter, as it would have.
        GameManager::Instance()->FinishWithPanels();
    } else if (CardPackController::IsTheMeterFull()) {
        // The meter filled with the last level, and its bonus level is due.
        CoreEventSystem::RaiseOnFillPack();
    } else {
        CreateCurrentLevel(false);
    }
}

void GameplayController::OpenMenu() {
    GameManager::Instance()->ChangeCurrentGameState(GameState::Menu);
    cameraController->ActivateCamera(CameraType::IdleCamera, 0.0F);

    const int level = GlobalSaveData::Level();
    if (level == CollectionTutorialLevel && !GlobalSaveData::IsCollectionTutorialShown) {
        UIEventSystem::RaiseOnHideMenuButtons();
        GameplayEvents::RaiseOnShowCollectionTutorial();
        GlobalSaveData::IsCollectionTutorialShown = true;
        GlobalSaveData::Store();
    } else if (DebugOptions::IsStoreOpen && level >= FirstStoreTutorialLevel && !GlobalSaveData::IsStoreTutorialShown) {
        UIEventSystem::RaiseOnHideMenuButtons();
        GameplayEvents::RaiseOnShowStoreTutorial();
        GlobalSaveData::IsStoreTutorialShown = true;
        GlobalSaveData::Store();
    } else {
        StartRoutine(ShowUpgradeButtonsNextFrame());
    }
}

Engine::Routine GameplayController::ShowUpgradeButtonsNextFrame() {
    co_await Engine::NextFrame();
    idleEnvironmentController->ShowUnlockableCanvases();
}

Engine::Routine GameplayController::StartGameplayAfterCameraMovement() {
    _activeGameplay->ChangeCamera(CameraMoveDuration);
    idleEnvironmentController->HideUnlockableCanvases();
    co_await Engine::Seconds(CameraMoveDuration);
    StartGameplay();
}

void GameplayController::StartGameplay() {
    BeginGameplay(true);
}

void GameplayController::BeginGameplay(bool isNewLevel) {
    // A level is made as the last one ends, and the menu's screens may draw a good deal before it starts. What only
    // they held, or showed long ago, goes now.
    ResourceSystem::Instance()->CleanResources();
    _activeGameplay->StartGameplay();
    UnendedLevel& started = GlobalSaveData::StartedLevel;
    _levelStartTime = static_cast<float>(Engine::Time::Now());
    if (isNewLevel) {
        // A level started before analytics has started ends the launch's wait for it.
        ReportEndOwedByLaunch();
        started = {.isOpen = true, .level = GlobalSaveData::Level(), .id = levelManager->ActiveLevelID()};
        SendOnceStored(LevelReportKind::Started, started.level, started.id, 0.0F);
    } else if (started.isOpen) {
        // Made again for what it still owes: its seconds go on from those of the run that started it.
        _levelStartTime -= started.secondsPlayed;
    } else {
        // Made again from a save that kept no sound record of its start, which is not reported again; its end still
        // is. Only a pack level whose pick is owed is made again, under the number of the level that owes it.
        started = {.isOpen = true, .level = GlobalSaveData::Unshown.ownerLevel, .id = levelManager->ActiveLevelID()};
        GlobalSaveData::Store();
    }
    _isLevelTimed = true;
    GameManager::Instance()->ChangeCurrentGameState(GameState::MainGameplay);
}

void GameplayController::FinishGameplay(bool wasBonusLevel, bool finishWithPanels) {
    // A level counted won ahead reports its end now, as its show ends, and is not counted again; a closed record has
    // reported its end already.
    const UnendedLevel& started = GlobalSaveData::StartedLevel;
    const bool wasCountedAhead = !started.isOpen || started.isWon;
    RecordSuccess();
    HapticHelper::Play(HapticType::Success);

    if (!wasBonusLevel && !wasCountedAhead) {
        CountNormalLevel(true);
    }

    if (finishWithPanels) {
        GameManager::Instance()->FinishWithPanels();
    } else {
        GameManager::Instance()->FullyFinishGameplay(false);
    }
}

void GameplayController::FailGameplay(bool isReversedRewarded) {
    GlobalSaveData::IsLastGameSuccess = false;
    SendFailEvent();
    HapticHelper::Play(HapticType::Failure);
    GameManager::Instance()->FailGameplay(isReversedRewarded);
}

void GameplayController::ShowNewCards(const std::vector<int>& ids, bool /*isAfterRewarded*/, bool /*wasBonusLevel*/) {
    RecordSuccess();
    UIEventSystem::RaiseOnPrepareNewCardsUI(ids);
    GameManager::Instance()->ChangeCurrentGameState(GameState::FinishNewCards);
}

void GameplayController::ShowRewardedNewCards(const std::vector<int>& ids,
                                              const std::function<void(bool)>& onRewardedFinish, bool /*wasBonusLevel*/,
                                              const std::string& buttonText, const std::string& adOrigin,
                                              const std::string& adPanel) {
    RecordSuccess();
    UIEventSystem::RaiseOnPrepareNewCardRewarded(ids, onRewardedFinish, buttonText, adOrigin, adPanel);
    GameManager::Instance()->ChangeCurrentGameState(GameState::FinishRewarded);
}

void GameplayController::IncreaseLevel() {
    CountNormalLevel(false);
}

void GameplayController::CountLevelWonAhead() {
    UnendedLevel& started = GlobalSaveData::StartedLevel;
    if (started.isOpen && !started.isWon) {
        // The level is won here, and stored so with what it pays. Its end is reported as its show ends, or, where a
        // quit or a kill ends the show, at the next launch.
        started.isWon = true;
        GlobalSaveData::IsLastGameSuccess = true;
        CountNormalLevel(true);
        OnLevelCountedAhead.Raise();
    }
}

void GameplayController::CountLevelOnTheTableWonAhead() {
    if (const Engine::Ref<GameManager> game = GameManager::Instance(); game && game->gameplayController) {
        game->gameplayController->CountLevelWonAhead();
    }
}

void GameplayController::CountNormalLevel(bool isWon) {
    // The level, the meter's step and the coins that it earns go to the device together; the meter and the result
    // panel only show them later.
    // A won level counts overall first; a lost one that is passed counts as a normal level first.
    if (isWon) {
        levelManager->IncreaseLevel();
        levelManager->IncreaseRealLevel();
    } else {
        levelManager->IncreaseRealLevel();
        levelManager->IncreaseLevel();
    }
    CardPackController::TakeStep();
    if (isWon) {
        OnLevelWonCounted.Raise();
    }
}

void GameplayController::ReturnIdle() {
    cameraController->ActivateCamera(CameraType::IdleCamera, CameraMoveDuration);
    UIEventSystem::RaiseOnHideGameplayPanel();
    StartRoutine(ReturnToMenu());
}

Engine::Routine GameplayController::ReturnToMenu() {
    co_await Engine::Seconds(CameraMoveDuration);
    GameManager::Instance()->ChangeCurrentGameState(GameState::Menu);
    idleEnvironmentController->ShowUnlockableCanvases();
}

void GameplayController::SendFailEvent() {
    ReportEnd(false, SecondsPlayed());
}

void GameplayController::RecordSuccess() {
    GlobalSaveData::IsLastGameSuccess = true;
    ReportEnd(true, SecondsPlayed());
}

void GameplayController::ReportEnd(bool isWon, float secondsPlayed) {
    // The level and id are those that its start reported: a bonus level's number is the counter's before it was made,
    // and a level that has paid its cards was counted with them.
    UnendedLevel& started = GlobalSaveData::StartedLevel;
    if (!started.isOpen) {
        return;
    }
    const UnendedLevel ended = std::exchange(started, {});
    _isLevelTimed = false;
    SendOnceStored(isWon ? LevelReportKind::Won : LevelReportKind::Failed, ended.level, ended.id, secondsPlayed);
}

void GameplayController::ReportEndOfLevelLeftUnended() {
    UnendedLevel& started = GlobalSaveData::StartedLevel;
    if (!started.isOpen) {
        return;
    }
    if (!IsRecordOfLastLevel(started)) {
        // Not counted: a normal level left as the home button leaves one, which reports nothing, and starts anew. Or a
        // record that no level of the save can have left, which reports nothing; a pack level made again for its
        // owed pick opens a sound one.
        started = {};
        GlobalSaveData::Store();
        return;
    }
    if (GlobalSaveData::Unshown.packRow != OwedPackRow::None) {
        // A pack level whose pick is owed is made again and ends as it would have.
        return;
    }
    // A bonus level, counted and paid when it was made, or a level counted won before its show ended: it was won,
    // whatever shows it now. Its record is cleared only
    // once analytics takes the end at once: an end held in memory until then would be lost to a kill.
    GlobalSaveData::IsLastGameSuccess = true;
    _isEndOwedByLaunch = true;
    if (Reports::AreEventsTakenAtOnce()) {
        ReportEndOwedByLaunch();
    } else {
        StartRoutine(ReportEndOwedByLaunchOnceTaken());
    }
}

Engine::Routine GameplayController::ReportEndOwedByLaunchOnceTaken() {
    co_await Engine::Until([this] { return !_isEndOwedByLaunch || Reports::AreEventsTakenAtOnce(); });
    ReportEndOwedByLaunch();
}

void GameplayController::ReportEndOwedByLaunch() {
    if (std::exchange(_isEndOwedByLaunch, false)) {
        ReportEnd(true, GlobalSaveData::StartedLevel.secondsPlayed);
    }
}

bool GameplayController::IsLastLevelCounted(int level) {
    // At the top of the range, the count that passed a level is not kept: the level stays where it was.
    const int current = GlobalSaveData::Level();
    return level >= 1 && (level == current - 1 || (current == GlobalSaveData::MostLevels && level == current));
}

bool GameplayController::IsRecordOfLastLevel(const UnendedLevel& started) const {
    // Only a bonus level, counted as it is made, and a level counted won before its show ended can leave an open record
    // of the last level counted; its number is that of the level that owes a pick, where one is owed, and its id that
    // of the last normal level.
    const UnshownGains& unshown = GlobalSaveData::Unshown;
    const bool isPickOwed = unshown.packRow != OwedPackRow::None;
    return IsLastLevelCounted(started.level) && (started.isWon || IsBonusGame(GlobalSaveData::LastGameType)) &&
           (!isPickOwed || started.level == unshown.ownerLevel) &&
           levelManager->CanBeLevelID(GlobalSaveData::realLevelCount - 1, started.id);
}

float GameplayController::SecondsPlayed() const {
    return static_cast<float>(Engine::Time::Now()) - _levelStartTime;
}

} // namespace Jestrum
