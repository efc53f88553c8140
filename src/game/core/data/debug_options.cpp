/*
 * Gives the debug switches their start values from a JSON document, overwrites four of them with
 * remote values, and registers options, actions and read-outs with the debug console. The switches
 * are static fields, so file, remote configuration and console all write to the same place and the
 * last write wins. Most actions pass straight on to the game manager, the money controller or the
 * SDK.
 */
#include "game/core/data/debug_options.h"

#include "engine/platform/json.h"
#include "engine/ui/debug_console.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/game_manager.h"
#include "game/core/levels/level_manager.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/admin_panel.h"

namespace Jestrum {
namespace {

using Engine::DebugConsole;

constexpr const char* SwitchesFile = "debug_switches.json";
/// Not a switch of the game: it lets the console open at all.
constexpr const char* ConsoleKey = "DebugConsole";
constexpr float FastTimeScale = 10.0F;
constexpr double MoneyStep = 200.0;

void SetAdsEnabled(bool areEnabled) {
    GameManager::Instance()->EnableInter(areEnabled);
    GameManager::Instance()->EnableRewarded(areEnabled);

    // `ads` is still in scope in the else branch, which is reached with a value only when ads are
    // being switched off. With no ads object, neither branch runs.
    if (const auto ads = Sdk::MarketingSDK::Ads(); ads && areEnabled) {
        ads->ShowBanner("");
    } else if (ads) {
        ads->HideBanner();
    }
}

void RefreshConsole(const std::string& /*option*/) {
    DebugConsole::OnOptionsChanged.Raise();
}

} // namespace

void DebugOptions::LoadStartValues() {
    Engine::Json switches = Engine::Config::Document(SwitchesFile);
    if (Engine::JsonReader(switches, SwitchesFile).Get(ConsoleKey, false)) {
        DebugConsole::Allow();
    }
    // This key names no field of the class, so it has to leave the local copy before the fields
    // are read, or it would count as an unknown switch and throw.
    switches.erase(ConsoleKey);
    Engine::JsonReader(switches, SwitchesFile).ReadStaticFields<DebugOptions>();
}

// Copies the values once, replacing what the switches file gave these four. A later change in
// RemoteConfigs shows here only after another call.
void DebugOptions::SetRemoteConfigValues() {
    IsInterAfterRoundTwo = RemoteConfigs::IsInterAfterRoundTwo;
    IsOldFunnyBarUI = RemoteConfigs::IsOldFunnyBarUI;
    OldFunnyBarMaxNumber = RemoteConfigs::OldFunnyBarMaxNumber;
    IsInternetCheckerActive = RemoteConfigs::InternetConnectionCheckerActive;
}

void DebugOptions::OnStartup() {
    DebugConsole::AddInfo("Info", "LevelOrder", [] { return RemoteConfigs::LevelOrder; });
    DebugConsole::AddInfo("Info", "LevelDataList", LevelDataList);
    DebugConsole::AddAction("Admin Panel", "ShowAdminPanel", ShowAdminPanel);
    DebugConsole::AddAction("Time", "Enable10XTime", Enable10XTime);
    DebugConsole::AddAction("Time", "Disable10XTime", Disable10XTime);
    DebugConsole::AddAction("Ads", "DisableAds", DisableAds);
    DebugConsole::AddAction("Ads", "EnableAds", EnableAds);
    DebugConsole::AddVariable("Money", "MoneyAmount", _moneyAmount, MoneyStep);
    DebugConsole::AddAction("Money", "AddMoney", AddMoney);

    DebugConsole::AddVariable("A/B", "RoundTwoInterAb", IsInterAfterRoundTwo);
    DebugConsole::AddVariable("A/B", "IsOldFunnyBarUIAb", IsOldFunnyBarUI);
    DebugConsole::AddVariable("A/B", "OldFunnyBarMaxNumberAb", OldFunnyBarMaxNumber);
    // Goes through a setter instead of binding the field, so that a change made here also reaches
    // the GameManager.
    DebugConsole::AddValue(
        "A/B", "IsInternetCheckerActiveAB", [] { return IsInternetCheckerActive; }, SetIsInternetCheckerActiveAB);
    DebugConsole::AddStaticFields<DebugOptions>("Switches");

    // Unsubscribing first keeps a repeated startup from subscribing the same handler twice.
    PropertyChanged.Unsubscribe(RefreshConsole);
    PropertyChanged.Subscribe(RefreshConsole);
}

// Each id is followed by a space, so ids 1 and 7 give "1 7 ". Without a level manager in the scene
// the text is empty.
std::string DebugOptions::LevelDataList() {
    std::string ids;
    if (const auto levels = Engine::Scene::FindFirst<LevelManager>()) {
        for (const LevelDataHandle& level : levels->levelData) {
            ids += fmt::format("{} ", level->levelID);
        }
    }
    return ids;
}

void DebugOptions::ShowAdminPanel() {
    if (const auto panel = Sdk::MarketingSDK::AdminPanel()) {
        panel->ShowPanel();
    }
}

void DebugOptions::Enable10XTime() {
    TimeScale = FastTimeScale;
}

void DebugOptions::DisableAds() {
    SetAdsEnabled(false);
}

void DebugOptions::EnableAds() {
    SetAdsEnabled(true);
}

void DebugOptions::AddMoney() {
    MoneyController::Instance()->AddMoney(_moneyAmount);
}

void DebugOptions::SetIsInternetCheckerActiveAB(bool isActive) {
    IsInternetCheckerActive = isActive;
    GameManager::Instance()->ChangeInternetAB();
}

} // namespace Jestrum
