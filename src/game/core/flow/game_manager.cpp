/*
 * Holds the game's state and routes a level's outcome to the next step: finish screen, ad, pack
 * meter or a new level. State requests go through ChangeCurrentGameState, which may turn a menu
 * request into the leaderboard, and EnterState then tells the listeners. It also decides whether
 * the daily wheel is due and runs a repeating connection check. That check and the debug console
 * both set the global time scale, so the later of the two calls decides whether time runs.
 */
#include "game/core/flow/game_manager.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/while_alive.h"
#include "engine/platform/config.h"
#include "engine/platform/http.h"
#include "engine/platform/reachability.h"
#include "engine/render/renderer.h"
#include "engine/ui/debug_console.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/services/ad_manager.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/native_rate_us_popup.h"
#include "game/core/services/reports.h"
#include "game/core/services/sound_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_manager.h"
#include "utilities/dynamic_settings.h"

#include <algorithm>

namespace Jestrum {
namespace {

constexpr std::chrono::seconds ProbeTimeout{10};

// Counted in real time, because being offline sets the time scale to 0 and a scaled wait would
// then never end.
Engine::Wait ProbeInterval() {
    // A remote value of 0 or less must not bring a request every frame.
    return Engine::RealSeconds(static_cast<float>(std::max(RemoteConfigs::CheckInternetFrequency, 1)));
}

/// The answer arrives in the result, which outlives whoever asked.
std::shared_ptr<const std::optional<bool>> AskForConnection() {
    // Empty means that no answer has come yet, which keeps a pending request apart from a failed
    // one, stored as false.
    const auto isOnline = std::make_shared<std::optional<bool>>();

    Engine::HttpRequest request;
    request.url = Engine::Config::Text("endpoints.json", "connectivityUrl");
    request.timeout = ProbeTimeout;

    // Without an address the result is filled before the function returns, so the waiting routine
    // has its answer at once.
    if (request.url.empty()) {
        *isOnline = Engine::Reachability::IsReachable();
    } else {
        Engine::Http::Send(request, [isOnline](const Engine::HttpResponse& answer) { *isOnline = answer.Succeeded(); });
    }
    return isOnline;
}

} // namespace

void GameManager::OnCreate() {
    Singleton::OnCreate();
    Engine::DebugConsole::OnVisibilityChanged.Subscribe(this, &GameManager::OnDebugPanelVisibilityChanged);
    Reports::UpdateLevel(GlobalSaveData::Level());
}

void GameManager::OnFirstFrame() {
    dynamicSettings->OnTestFinished.Subscribe(this, &GameManager::DynamicSettings_OnTestFinished);
    Common::HapticHelper::Init();
    SoundManager::Instance()->SetActive(GlobalSaveData::IsSoundEnabled);
    ChangeCurrentGameState(GameState::Loading);
}

bool GameManager::IsLoadingFinished() const {
    return _currentGameState != GameState::None && _currentGameState != GameState::Loading;
}

void GameManager::ChangeCurrentGameState(GameState newState) {
    // The leaderboard replaces the menu only when the last level is not marked failed and an
    // earlier state change has cleared the first-start flag. Entering Loading on the first frame
    // is such a change.
    const bool isLeaderboardDue = DebugOptions::IsLeaderboardOpen && !_isGameplayFailed && !_isStartedGameplayFirst;
    if (newState == GameState::Menu && isLeaderboardDue) {
        EnterState(GameState::LeaderBoardTime);
        return;
    }

    _isStartedGameplayFirst = false;
    EnterState(newState);
}

void GameManager::EnterState(GameState state) {
    if (state == GameState::Loading) {
        _menusSinceLoading = 0;
    } else if (state == GameState::Menu) {
        // Counts menus since loading as 0, 1, 2 and then stays at 2, enough to tell the first menu
        // from later ones. A menu request turned into the leaderboard is not counted.
        _menusSinceLoading = std::min(_menusSinceLoading + 1, 2);
    }
    // The new state is in place before listeners run, so one that asks for the current state gets
    // the new one.
    const GameState oldState = std::exchange(_currentGameState, state);
    OnGameStateChanged.Raise(oldState, state);
}

void GameManager::InitializeAfterLoading() {
    Engine::Application::SetTargetFrameRate(RemoteConfigs::TargetFrameRate);
    if (const auto remoteConfig = Sdk::MarketingSDK::RemoteConfig()) {
        remoteConfig->SetLoadingCompleted();
    }
    dynamicSettings->Initialize(RemoteConfigs::PerformanceMinFPS, 0.0F);

    gameplayController->PrepareForRuntime();
    gameplayController->ResumeAfterLaunch();

    if (RemoteConfigs::InternetConnectionCheckerActive) {
        StartInternetChecker();
    }
}

void GameManager::StartGameplay() {
    // The menu stays up while the camera moves, and a second press must not start the level twice.
    if (_levelStart.IsRunning()) {
        return;
    }

    // A level counts as failed from its start until a success clears the mark, so leaving it
    // midway for the menu brings no leaderboard.
    _isGameplayFailed = true;
    _levelStart = StartRoutine(gameplayController->StartGameplayAfterCameraMovement());
}

void GameManager::FinishWithPanels() {
    _isGameplayFailed = false;
    ChangeCurrentGameState(GameState::FinishSuccess);
}

void GameManager::FailGameplay(bool isReversedRewarded) {
    _isGameplayFailed = true;
    // Listeners get the button layout before the state change that announces the failure.
    OnFailGameplay.Raise(isReversedRewarded);
    ChangeCurrentGameState(GameState::FinishFail);
}

void GameManager::FullyFinishGameplay(bool isAfterRewarded) {
    CoreEventSystem::RaiseOnGameplayFullyFinished();

    // A player who has just watched a rewarded ad is not given an interstitial as well.
    if (isAfterRewarded || !isInterEnabled) {
        MoveOnFromFinishedLevel();
        return;
    }

    // The next step waits for the ad's callback and is dropped if this manager is gone by then.
    AdManager::Instance()->ShowInterstitial("level_finish", "finish_screen",
                                            Engine::WhileAlive(this, [this] { MoveOnFromFinishedLevel(); }));
}

void GameManager::MoveOnFromFinishedLevel() {
    if (GlobalSaveData::IsLastGameSuccess) {
        NativeRateUsPopup::Show(GlobalSaveData::Level() - 1);
    }

    // A finished bonus level leads straight to the next level. A normal one goes by way of the
    // pack meter, whose routine reports whether a bonus level is due.
    if (IsBonusGame(GlobalSaveData::LastGameType)) {
        gameplayController->CreateCurrentLevel(false);
    } else {
        CoreEventSystem::RaiseOnFillPack();
    }
}

// Keeps the level number and bypasses the pack meter, unlike ContinueGameplay, which raises the
// level and then fills the meter.
void GameManager::RetryGameplay() {
    _isGameplayFailed = true;
    CoreEventSystem::RaiseOnGameplayFullyFinished();
    gameplayController->CreateCurrentLevel(false);
}

void GameManager::ContinueGameplay() {
    _isGameplayFailed = false;
    CoreEventSystem::RaiseOnGameplayFullyFinished();
    gameplayController->IncreaseLevel();
    CoreEventSystem::RaiseOnFillPack();
}

void GameManager::ReturnIdle() {
    gameplayController->ReturnIdle();
}

void GameManager::SendFailEvent() {
    gameplayController->SendFailEvent();
}

namespace {

/// The year and the day key (day of month + 100 x month).
std::pair<int, int> Today() {
    // The 15th of March gives 15 + 300 = 315. Keys grow through the year, since 131 for the last
    // of January is below 201 for the first of February, so they can be compared as numbers.
    constexpr int MonthFactor = 100;
    const Engine::Calendar::DateTime today = Engine::Calendar::ToLocal();
    return {today.year, today.day + MonthFactor * today.month};
}

} // namespace

// Within one year, a stored 315 opens the wheel at 316 but not at 315 or, with the clock set back,
// at 314. A save with neither year nor day also opens it.
bool GameManager::CheckIfWheelOfFortuneNeeded() {
    const auto [year, dayKey] = Today();
    const int lastYear = GlobalSaveData::WheelOfFortuneLastPlayedYear;
    const int lastDayKey = GlobalSaveData::WheelOfFortuneLastPlayedDay;
    if (lastYear == 0) {
        // A save from before the year was kept has the day alone. A day after today's can then only be last year's, so
        // only today's own day keeps the wheel shut.
        return lastDayKey != dayKey;
    }
    // Another year, earlier or (after the clock was set back) later, never keeps the wheel shut.
    return lastYear != year || lastDayKey < dayKey;
}

void GameManager::OfferWheelOfFortune() {
    if (const Engine::Ref<GameManager> game = Engine::Scene::FindFirst<GameManager>()) {
        game->_wheelOfferedDay = Today();
    }
}

void GameManager::MarkWheelOfFortunePlayed() {
    // Looked up, not adopted: before the game is made, the instance must stay free for it.
    const Engine::Ref<GameManager> game = Engine::Scene::FindFirst<GameManager>();
    const std::optional<std::pair<int, int>> offered = game ? game->_wheelOfferedDay : std::nullopt;
    // The day of the offer wins over today: a wheel offered at 315 and played after midnight is
    // stored as 315, so the wheel of 316 is still to come.
    std::tie(GlobalSaveData::WheelOfFortuneLastPlayedYear, GlobalSaveData::WheelOfFortuneLastPlayedDay) =
        offered.value_or(Today());
}

void GameManager::UpdateInternetState(bool isOnline) {
    _isInternetConnectionActive = isOnline;
    OnInternetStateChanged.Raise(isOnline);
    // Being offline stops scaled time until a later check succeeds and sets the scale back to 1.
    Engine::Time::SetScale(_isInternetConnectionActive ? 1.0F : 0.0F);
}

void GameManager::ChangeInternetAB() {
    if (DebugOptions::IsInternetCheckerActive) {
        StartInternetChecker();
    } else {
        _internetCheckerStarter.Stop();
    }
}

void GameManager::StartInternetChecker() {
    // Stops a running check first, so that repeated calls do not leave two loops sending requests
    // side by side.
    _internetCheckerStarter.Stop();
    _internetCheckerStarter = StartRoutine(CheckInternetConnection());
}

Engine::Routine GameManager::CheckInternetConnection() {
    // Assumes a connection until the first answer, without raising the event or touching the time
    // scale.
    _isInternetConnectionActive = true;
    while (true) {
        co_await CheckInternetConnectionOnce();
        co_await ProbeInterval();
    }
}

Engine::Routine GameManager::CheckInternetConnectionOnce() {
    const auto isOnline = AskForConnection();
    // The lambda may capture the local by reference because the routine's frame keeps it alive
    // during the wait. The wait also guarantees that the optional holds a value when it is read
    // below.
    co_await Engine::Until([&isOnline] { return isOnline->has_value(); });
    ReportConnection(**isOnline);
}

Engine::Routine GameManager::CheckInternetConnectionViaApplication() {
    _isInternetConnectionActive = true;
    while (true) {
        ReportConnection(Engine::Reachability::IsReachable());
        co_await ProbeInterval();
    }
}

void GameManager::ReportConnection(bool isOnline) {
    UpdateInternetState(isOnline);
    Engine::Log::Info("{}", isOnline ? "conneciton completed" : "error connection");
}

bool GameManager::IsVibrationEnabled() const {
    return GlobalSaveData::IsVibrationEnabled;
}

void GameManager::SetIsVibrationEnabled(bool isEnabled) {
    Common::HapticHelper::SetHapticStatus(isEnabled);
}

bool GameManager::IsSoundEnabled() const {
    return GlobalSaveData::IsSoundEnabled;
}

void GameManager::SetIsSoundEnabled(bool isEnabled) {
    // The exchange returns the old setting, so setting the same value again neither touches the
    // sound manager nor writes the save.
    if (std::exchange(GlobalSaveData::IsSoundEnabled, isEnabled) != isEnabled) {
        SoundManager::Instance()->SetActive(isEnabled);
        GlobalSaveData::Store();
    }
}

void GameManager::OnDebugPanelVisibilityChanged(bool isVisible) {
    // Closing the console restores the debug time scale rather than 1, so a chosen slow or fast
    // speed survives.
    Engine::Time::SetScale(isVisible ? 0.0F : DebugOptions::TimeScale);
}

void GameManager::DynamicSettings_OnTestFinished(bool hasPassed) {
    // A passed test changes nothing here; a failed one turns shadows off to lighten rendering.
    if (!hasPassed) {
        Engine::Renderer::SetShadowsEnabled(false);
    }
}

} // namespace Jestrum
