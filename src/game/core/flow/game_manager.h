#pragma once

#include "engine/core/event.h"
#include "game/core/flow/game_state.h"
#include "utilities/static_instance.h"

#include <optional>
#include <utility>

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
    /// Whether a change to `newState` is the launch's own arrival in the menu: the first since loading, whatever the
    /// launch showed before it.
    bool IsLaunchMenu(GameState newState) const { return newState == GameState::Menu && _menusSinceLoading == 1; }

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

    /// True until today's wheel has been used. Any stored day other than today, later ones (a clock set back) and those
    /// of another year included, leaves the wheel open, so that no stored day can lock it for good.
    static bool CheckIfWheelOfFortuneNeeded();
    /// The wheel is offered today: the day that its prize will use up, however late the prize is paid.
    static void OfferWheelOfFortune();
    /// The offered day's wheel has been used: by its prize, in the frame that pays it, or by a switch that keeps it
    /// shut. Today, when the wheel was not offered.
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
    /// The year and the day key of the wheel on offer. It belongs to this run of the game, and so to its manager: no
    /// day offered in an earlier run counts for one that is yet to start.
    std::optional<std::pair<int, int>> _wheelOfferedDay;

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
    /// Counted up to 2: enough to tell the launch's menu from later ones.
    int _menusSinceLoading = 0;
    Engine::RoutineHandle _internetCheckerStarter;
    Engine::RoutineHandle _levelStart;
};

} // namespace Jestrum
