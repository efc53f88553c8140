/*
 * Turns the SDK's analytics calls into GameAnalytics events and hands them to the service object
 * held in `_sdk`. Initialize stops early when either Android key is empty; otherwise it attaches
 * the component, sets the submission switch and the build, starts the service, and leaves a
 * routine to report completion a frame later. Calls with parameters are flattened into one
 * colon-separated event id, while calls with a value keep their parameters as custom fields. A
 * level event is a progression event, followed by a design event when a parameter list is given.
 * The editor check at the end lists the keys that are empty.
 */
#include "sdk/adapters/gameanalytics/game_analytics_platform.h"

#include "engine/core/text.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Production::Analytics {
namespace {

namespace SDKLog = Core::SDKLog;
using Core::Analytics::LevelStatus;
using NoAdReason = GameAnalyticsSdk::NoAdReason;
using ProgressionStatus = GameAnalyticsSdk::ProgressionStatus;

// Counts the values only: the event's key stands in front of them and does not use up a place.
constexpr std::size_t MaxDesignParameters = 4;

// A status without a case here becomes Undefined. LogLevelEvent still sends it, so a new
// LevelStatus needs its own case to be told apart.
ProgressionStatus ToProgressionStatus(LevelStatus status) {
    switch (status) {
    case LevelStatus::Success: return ProgressionStatus::Complete;
    case LevelStatus::Start: return ProgressionStatus::Start;
    case LevelStatus::Fail: return ProgressionStatus::Fail;
    default: return ProgressionStatus::Undefined;
    }
}

// The service has its own words for a failed show: an ad that was not ready is NoFill, and one
// that failed to display is InternalError. A reason without a case becomes Undefined, which is not
// the same as Unknown.
NoAdReason ToNoAdReason(Core::Ads::AdFailReason reason) {
    switch (reason) {
    case Core::Ads::AdFailReason::Unknown: return NoAdReason::Unknown;
    case Core::Ads::AdFailReason::NotReady: return NoAdReason::NoFill;
    case Core::Ads::AdFailReason::DisplayFailed: return NoAdReason::InternalError;
    case Core::Ads::AdFailReason::Offline: return NoAdReason::Offline;
    default: return NoAdReason::Undefined;
    }
}

} // namespace

void GameAnalyticsPlatform::Initialize(bool dataSharable) {
    const Core::SDKConfigs& configs = _settings.SDKConfigs;
    // One empty key is enough to stop. The routine that calls InitializeFinished is then not
    // started, so the platform does not report itself as initialized by this path.
    if (configs.GameAnalyticsAndroidGameKey.empty() || configs.GameAnalyticsAndroidSecretKey.empty()) {
        SDKLog::Warning("GameAnalytics, Game Analytics game key or secret key not set canceling initialization.",
                        __func__);
        return;
    }

    SDKLog::Info("GameAnalytics, analytics starting SDK initialize.", __func__);
    _sdk->AddComponentTo(*_monoHandler->Object());
    // The submission switch and the build go in before the service starts, so that it starts with
    // the user's choice and the right version. Version "1.4.0" with cohort "B" gives the build
    // "1.4.0 B".
    _sdk->SetEnabledEventSubmission(dataSharable);
    SetBuildVersion(Engine::DeviceInfo::Current().appVersion + " " + configs.ABTestCohort);
    _sdk->Initialize();
    _monoHandler->StartRoutine(InitializeWaitDelay());
}

void GameAnalyticsPlatform::LogGenericEvent(Text key) {
    _sdk->NewDesignEvent(key, std::nullopt, {});
    SDKLog::Info("GameAnalytics, log design event with key '" + key + "' sent.", __func__);
}

void GameAnalyticsPlatform::LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) {
    // The caller's list is const, so flags are rewritten in a separate list: true is sent as 1 and
    // false as 0. The flag is read before the assignment replaces the value it points into.
    Core::Parameters customFields = WithoutRepeats(parameters);
    for (auto& [name, field] : customFields) {
        if (const bool* flag = std::get_if<bool>(&field)) {
            field = *flag ? 1 : 0;
        }
    }

    _sdk->NewDesignEvent(key, value, customFields);
    SDKLog::Info(fmt::format("GameAnalytics, log with value design event with key '{}' : value '{}' sent.", key, value),
                 __func__);
}

void GameAnalyticsPlatform::LogGenericEventWithParams(Text key, const Core::Parameters& parameters) {
    if (!HasParameters(parameters, "GameAnalytics", __func__)) {
        return;
    }
    // Too many parameters only cause a warning; the event is still sent with the first four.
    if (parameters.size() > MaxDesignParameters) {
        SDKLog::Warning("GameAnalytics, design event only supports up to four parameters. Ignoring other parameters.",
                        __func__);
    }

    std::string eventId = key;
    // The minimum is required, because taking more elements from a span than it has is undefined.
    // Names are dropped, so the order of the parameters carries their meaning: key "Shop" with the
    // values a, b, c, d, e gives "Shop:a:b:c:d".
    for (const auto& [name, value] : std::span(parameters).first(std::min(parameters.size(), MaxDesignParameters))) {
        eventId += ":" + Core::ToString(value);
    }

    _sdk->NewDesignEvent(eventId, std::nullopt, {});
    SDKLog::Info("GameAnalytics, parametered log design event with key '" + eventId + "' sent.", __func__);
}

void GameAnalyticsPlatform::LogLevelEvent(int progressIndex, Text levelID, LevelStatus status,
                                          std::optional<float> time,
                                          const std::optional<Core::Parameters>& parameters) {
    const ProgressionStatus progression = ToProgressionStatus(status);
    // This event goes out with or without parameters, and carries just the status and the index.
    // The level's id and time travel in the design event below, if there is one.
    _sdk->NewProgressionEvent(progression, std::to_string(progressIndex));
    // An empty list still asks for the design event.
    if (parameters) {
        // The design event names the service's status, so a level that ended in Success is written
        // as "Complete". The list also passes through the limit of four values.
        LogGenericEventWithParams(
            LevelEventKey, LevelParameters(progressIndex, levelID, Engine::EnumName(progression), time, *parameters));
    }
}

void GameAnalyticsPlatform::LogInterstitialAdShowFailedEvent(Text platform, Text unit, Text /*origin*/,
                                                             Text /*gameScreen*/, AdFailReason reason) {
    // Calls the service directly, since the Ad helper has no way to pass a reason.
    _sdk->NewAdEvent(FailedShow, Interstitial, platform, unit, ToNoAdReason(reason));
}

void GameAnalyticsPlatform::LogInterstitialMissedOpportunityEvent(Text platform, Text unit) {
    // A missed opportunity is sent twice: as an ad event with the action Undefined, and as a
    // design event under its own key.
    Ad(Undefined, Interstitial, platform, unit);
    LogGenericEvent(InterstitialMissedOpportunity);
}

void GameAnalyticsPlatform::LogRewardedAdShowFailedEvent(Text /*platform*/, Text unit, Text origin, Text /*gameScreen*/,
                                                         AdFailReason reason) {
    _sdk->NewAdEvent(FailedShow, RewardedVideo, origin, unit, ToNoAdReason(reason));
}

void GameAnalyticsPlatform::LogRewardedMissedOpportunityEvent(Text /*platform*/, Text unit, Text origin) {
    Ad(Undefined, RewardedVideo, origin, unit);
    LogGenericEvent(RewardedMissedOpportunity);
}

Engine::Routine GameAnalyticsPlatform::InitializeWaitDelay() {
    // Waiting a frame lets Initialize return to its caller before InitializeFinished runs.
    co_await Engine::NextFrame();
    InitializeFinished();
    SDKLog::Info("GameAnalytics, analytics initialized.", "InitializeWaitDelay");
}

void GameAnalyticsPlatform::SetBuildVersion(Text version) {
    GameAnalyticsSdk::Settings& service = _sdk->settings;
    const auto android = std::ranges::find(service.platforms, Engine::RuntimePlatform::Android,
                                           &GameAnalyticsSdk::Settings::Platform::platform);

    // The version is written to the first Android entry, and the service is told not to use the
    // player's build number. With no such entry the flag stays true and the version is not used;
    // the test below also keeps the end iterator from being dereferenced.
    service.UsePlayerSettingsBuildNumber = android == service.platforms.end();
    if (!service.UsePlayerSettingsBuildNumber) {
        android->build = version;
    }
}

namespace Editor {

bool GameAnalyticsIntegrationCheck::IsShouldIntegrationCheck(const Core::Settings& /*settings*/) const {
    const Core::ModulesByType& modules = Core::MarketingSDK::InstalledModules();
    const auto analytics = modules.find(Core::ModuleType::Analytic);
    // Matches part of the lowercased name, so spelling in capitals or a longer module name makes
    // no difference. With no analytics modules installed, the answer is false.
    return analytics != modules.end() && std::ranges::any_of(analytics->second, [](const Core::ModuleInfo& module) {
               return Engine::ToLower(module.name).find("gameanalytic") != std::string::npos;
           });
}

std::vector<Core::IntegrationCheckMessage>
GameAnalyticsIntegrationCheck::IntegrationCheck(const Core::Settings& settings) const {
    std::vector<Core::IntegrationCheckMessage> messages;
    // Adds an error and carries on, so one pass names every empty key instead of stopping at the
    // first.
    const auto require = [&](const std::string& key, const std::string& name) {
        if (key.empty()) {
            messages.push_back({this, Core::IntegrationCheckMessage::Type::Error, name + " can not be empty."});
        }
    };

    require(settings.SDKConfigs.GameAnalyticsAndroidGameKey, "GameAnalytics Android Game Key");
    require(settings.SDKConfigs.GameAnalyticsAndroidSecretKey, "GameAnalytics Android Secret Key");
    // The service keeps its own copy of the keys, so both places are checked. Entries for other
    // platforms are skipped, and a list without an Android entry adds no message.
    for (const GameAnalyticsSdk::Settings::Platform& entry : _serviceSettings.platforms) {
        if (entry.platform == Engine::RuntimePlatform::Android) {
            require(entry.gameKey, "Resources/GameAnalytics/Settings - Android Game Key");
            require(entry.secretKey, "Resources/GameAnalytics/Settings - Android Secret Key");
        }
    }
    return messages;
}

} // namespace Editor
} // namespace Tovarin::MarketingSDK::Production::Analytics
