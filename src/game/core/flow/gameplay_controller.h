#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/levels/level_types.h"

#include <string>
#include <typeindex>
#include <vector>

struct UnendedLevel;

namespace Jestrum {

namespace Idle {
class IdleEnvironmentController;
}

class BaseMiniGameplayController;
class CameraController;
class CharacterController;
class CollectionBookController;
class LevelManager;
class StorePlacement;

/// Runs one level at a time: creates it, hands it to its mini-game's controller, starts it once the camera has
/// arrived, and turns its end into counters, analytics and the next game state.
class GameplayController : public Engine::Component {
public:
    /// A normal level has been won and counted: whatever it pays is paid now, in the same frame, and shown later.
    static inline Engine::Event<> OnLevelWonCounted;
    /// A level has been counted won before its last animation ends; nothing may let it be played again.
    static inline Engine::Event<> OnLevelCountedAhead;

    Engine::Ref<LevelManager> levelManager;
    Engine::Ref<CameraController> cameraController;
    Engine::Ref<CollectionBookController> collectionBook;
    Engine::Ref<CharacterController> characterController;
    Engine::Ref<Idle::IdleEnvironmentController> idleEnvironmentController;
    Engine::Ref<StorePlacement> storeController;

    /// In game seconds.
    float LevelStartTime() const { return _levelStartTime; }
    const Engine::Ref<BaseMiniGameplayController>& ActiveGameplay() const { return _activeGameplay; }

    /// Sets up the collection, the room, the level order and the crowd. Once, after loading.
    void PrepareForRuntime();
    /// Replaces the level on the table. A normal level waits in the menu; a bonus level starts at once.
    void CreateCurrentLevel(bool isBonusLevel);
    /// The first level of a launch. What an earlier run paid and did not show comes first, once: its cards, the result
    /// panel of its won level, the pack row whose pick it owes, the bonus level of a meter that it filled.
    void ResumeAfterLaunch();
    Engine::Routine StartGameplayAfterCameraMovement();
    void StartGameplay();

    void FinishGameplay(bool wasBonusLevel, bool finishWithPanels);
    void FailGameplay(bool isReversedRewarded);
    void ShowNewCards(const std::vector<int>& ids, bool isAfterRewarded, bool wasBonusLevel);
    void ShowRewardedNewCards(const std::vector<int>& ids, const std::function<void(bool)>& onRewardedFinish,
                              bool wasBonusLevel, const std::string& buttonText, const std::string& adOrigin,
                              const std::string& adPanel);
    void ReachPackOpen(bool isBonusLevel) { CreateCurrentLevel(isBonusLevel); }
    /// Counts a lost level as passed.
    void IncreaseLevel();
    /// Goes back to the menu; the level stays on the table.
    void ReturnIdle();
    void SendFailEvent();

    /// Counts the normal level on the table as won now, for a level that pays its cards before it ends: the level is
    /// stored with them, and its end counts it no more but reports it, as any won level's end does.
    void CountLevelWonAhead();
    /// The same for the level flow of the scene, where there is one.
    static void CountLevelOnTheTableWonAhead();

private:
    enum class LevelReportKind { Started, Won, Failed };

    void OnCreate() override;

    void CountNormalLevel(bool isWon);
    /// `isNewLevel` false remakes a level that an earlier run made and reported as started.
    void MakeLevel(bool isBonusLevel, BonusLevelType bonusType, bool isNewLevel = true);
    void BeginGameplay(bool isNewLevel);
    Engine::Routine ShowUnshownGains();
    void OpenMenu();
    void RecordSuccess();
    /// Reports the end of the level whose start was reported, once.
    void ReportEnd(bool isWon, float secondsPlayed);
    /// At launch: a level started by an earlier run and never ended reports its end now, unless it is made again.
    void ReportEndOfLevelLeftUnended();
    void BeforeSaveClass(std::type_index saveClass);
    /// Whether the record names the level that the save counted last and left unended.
    bool IsRecordOfLastLevel(const UnendedLevel& started) const;
    /// Whether the level number is that of the last level that the loaded save counted.
    static bool IsLastLevelCounted(int level);
    /// Sends a level event once the store that records it has reached the disk: a kill before then sends it not at
    /// all, and the next launch finds the level as it was before the event.
    static void SendOnceStored(LevelReportKind kind, int level, int id, float secondsPlayed);
    Engine::Routine ReportEndOwedByLaunchOnceTaken();
    void ReportEndOwedByLaunch();
    float SecondsPlayed() const;
    Engine::Routine ShowUpgradeButtonsNextFrame();
    Engine::Routine ReturnToMenu();

    float _levelStartTime = 0.0F;
    /// The launch found a level's end unreported, and reports it once analytics takes events at once.
    bool _isEndOwedByLaunch = false;
    /// `_levelStartTime` is that of the level whose start was reported.
    bool _isLevelTimed = false;
    Engine::Ref<BaseMiniGameplayController> _activeGameplay;
};

} // namespace Jestrum
