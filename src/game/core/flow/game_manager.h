#pragma once

#include "engine/core/event.h"
#include "game/core/flow/game_state.h"
#include "utilities/static_instance.h"

namespace Tovarin::Utility::GenericUtilities {
class DynamicSettings;
}

namespace Jestrum {

class GameplayController;
class LevelManager;

/// The one owner of the game's state, and so of its navigation. It starts the game, closes finished levels, and keeps
/// the ad switches, the player's settings and the connectivity probe. The work of a level is the GameplayController's.
class GameManager : public Korvath::Utilities::Singleton<GameManager> {
public:
    Engine::Ref<GameplayController> gameplayController;
    Engine::Ref<Tovarin::Utility::GenericUtilities::DynamicSettings> dynamicSettings;
    Engine::Ref<LevelManager> levelManager;

    /// Whether the game asks for interstitials after rounds and levels.
    bool isInterEnabled = true;
    /// While false, every rewarded button grants its reward without an ad.
    bool isRewardedEnabled = true;

    /// A listener may change the state again; that change is raised before the remaining listeners hear of this one.
    Engine::Event<GameState /*oldState*/, GameState /*newState*/> OnGameStateChanged;
    /// Comes ahead of `FinishFail`, so that its screen knows which layout to open with.
    Engine::Event<bool /*isReversedRewarded*/> OnFailGameplay;
    /// Raised by every report, whether or not it differs from the last.
    Engine::Event<bool /*isOnline*/> OnInternetStateChanged;

    GameState CurrentGameState() const { return _currentGameState; }
    bool IsLoadingFinished() const;
    /// After a level that was passed, `Menu` leads to the leaderboard first.
    void ChangeCurrentGameState(GameState newState);
    void ChangeCurrentGameStateAfterLeaderBoard() { EnterState(GameState::Menu); }

    /// Prepares the content and the first level; the loading screen's end calls it once.
    void InitializeAfterLoading();
    /// The play button.
    void StartGameplay();
    void FinishWithPanels();
    void FailGameplay(bool isReversedRewarded);
    /// Closes a finished level: interstitial, rate prompt, then the pack meter or the next level.
    void FullyFinishGameplay(bool isAfterRewarded);
    void RetryGameplay();
    /// Counts a lost level as passed.
    void ContinueGameplay();
    /// The home button of a mini-game.
    void ReturnIdle();
    void SendFailEvent();

    /// True until the wheel has been played today. A day stored later than today is a clock that was set back, and
    /// does not lock the wheel.
    static bool CheckIfWheelOfFortuneNeeded();
    /// Today's wheel has been played.
    static void MarkWheelOfFortunePlayed();

    bool IsInternetConnectionActive() const { return _isInternetConnectionActive; }
    /// Game time stands still while the device is offline.
    void UpdateInternetState(bool isOnline);
    /// Starts or stops the connectivity probe, as the debug switch says.
    void ChangeInternetAB();
    /// Asks the configured address once, or the device when there is none, and reports the answer.
    Engine::Routine CheckInternetConnectionOnce();
    /// A probe that asks only the device.
    Engine::Routine CheckInternetConnectionViaApplication();

    void EnableInter(bool isEnabled) { isInterEnabled = isEnabled; }
    void EnableRewarded(bool isEnabled) { isRewardedEnabled = isEnabled; }

    bool IsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool isEnabled);
    bool IsSoundEnabled() const;
    void SetIsSoundEnabled(bool isEnabled);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void EnterState(GameState state);
    void MoveOnFromFinishedLevel();
    void StartInternetChecker();
    Engine::Routine CheckInternetConnection();
    void ReportConnection(bool isOnline);
    void OnDebugPanelVisibilityChanged(bool isVisible);
    void DynamicSettings_OnTestFinished(bool hasPassed);

    GameState _currentGameState = GameState::None;
    bool _isInternetConnectionActive = true;
    /// Set from the start of a level until it is passed.
    bool _isGameplayFailed = true;
    bool _isStartedGameplayFirst = true;
    Engine::RoutineHandle _internetCheckerStarter;
    Engine::RoutineHandle _levelStart;
};

} // namespace Jestrum
