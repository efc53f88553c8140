#include "sdk/core/app_tracking/app_tracking_manager.h"

#include "engine/core/range.h"
#include "engine/platform/device_info.h"
#include "engine/platform/stored_counters.h"
#include "engine/platform/stored_settings.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::AppTracking {
namespace {

namespace StoredSettings = Engine::StoredSettings;

constexpr float ThreeFrames = -3.0F;
/// The highest conversion value that is reported. The stored sum may grow past it, as it does on a busy first day.
constexpr int MaxConversionValue = 63;
constexpr std::chrono::days ConversionWindow{1};

} // namespace

AppTrackingManager::AppTrackingManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                                       const AppTrackingPlatformBase::ConsentManager& dataCollectionManager)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, ThreeFrames),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<AppTrackingPlatformBase>(
          ModuleType::AppTracking, DummyPlatformTypeName, monoHandler, settings, dataCollectionManager)) {
    SDKLog::Info("App Tracking Manager created.", ".ctor");
}

void AppTrackingManager::Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) {
    SDKLog::Info("Initializing App Tracking Manager.", "Initialize");
    _firstSessionTime = firstSessionTime;
    _platform->Initialize(ConsentAtStart(dataSharable));
    if (isFirstSession) {
        _platform->UpdateConversionValue(0);
    }
}

void AppTrackingManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_platform, dataSharable);
}

float AppTrackingManager::ConversionValue() {
    return Engine::StoredCounters::GetReal(Engine::Range::For<AppTrackingManager>(ConversionValueDataKey));
}

void AppTrackingManager::SetConversionValue(float value) {
    Engine::StoredCounters::SetReal(Engine::Range::For<AppTrackingManager>(ConversionValueDataKey), value);
}

int AppTrackingManager::ConversionValueInt() {
    return std::min(Engine::RoundToInt(ConversionValue()), MaxConversionValue);
}

int AppTrackingManager::ShownBannerCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AppTrackingManager>(ShownBannerCountDataKey));
}

int AppTrackingManager::ShownInterstitialCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AppTrackingManager>(ShownInterstitialCountDataKey));
}

int AppTrackingManager::ShownRewardedCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AppTrackingManager>(ShownRewardedCountDataKey));
}

void AppTrackingManager::TrackInterstitialClickEvent() {
    SDKLog::Info("Tracking interstitial click event.", __func__);
    _platform->TrackInterstitialClickEvent();
}

void AppTrackingManager::TrackInterstitialImpressionEvent() {
    SDKLog::Info("Tracking interstitial impression event.", __func__);
    UpdateConversionValueForImpression(ShownInterstitialCountDataKey,
                                       MarketingSDKRemoteConfigs::InterstitialConversionValueFactors);
    _platform->TrackInterstitialImpressionEvent();
}

void AppTrackingManager::TrackInterstitialCountEvent(int count) {
    SDKLog::Info(fmt::format("Tracking interstitial impression count: {}", count), __func__);
    _platform->TrackInterstitialFifthEvent(count);
}

void AppTrackingManager::TrackInterstitialMissedOpportunityEvent() {
    SDKLog::Info("Tracking interstitial missed opportunity event.", __func__);
    _platform->TrackInterstitialMissedOpportunityEvent();
}

void AppTrackingManager::TrackRewardedImpressionEvent() {
    SDKLog::Info("Tracking rewarded impression event.", __func__);
    UpdateConversionValueForImpression(ShownRewardedCountDataKey,
                                       MarketingSDKRemoteConfigs::RewardedConversionValueFactors);
    _platform->TrackRewardedImpressionEvent();
}

void AppTrackingManager::TrackRewardedCountEvent(int count) {
    SDKLog::Info(fmt::format("Tracking rewarded impression count: {}", count), __func__);
    _platform->TrackRewardedFifthEvent(count);
}

void AppTrackingManager::TrackRewardedMissedOpportunityEvent() {
    SDKLog::Info("Tracking rewarded missed opportunity event.", __func__);
    _platform->TrackRewardedMissedOpportunityEvent();
}

void AppTrackingManager::TrackBannerImpressionEvent() {
    SDKLog::Info("Tracking banner impression event.", __func__);
    UpdateConversionValueForImpression(ShownBannerCountDataKey,
                                       MarketingSDKRemoteConfigs::BannerConversionValueFactors);
    _platform->TrackBannerImpressionEvent();
}

void AppTrackingManager::TrackBannerCountEvent(int count) {
    SDKLog::Info(fmt::format("Tracking banner impression count: {}", count), __func__);
    _platform->TrackBannerFifteenthEvent(count);
}

void AppTrackingManager::TrackAdRevenueEvent(const std::string& platformID, double revenue,
                                             const std::string& networkName, const std::string& adUnitId,
                                             const std::string& placement, const std::string& adType) {
    SDKLog::Info("Tracking revenue event.", __func__);
    _platform->TrackAdRevenueEvent(platformID, std::max(revenue, 0.0), networkName, adUnitId, placement, adType);
}

void AppTrackingManager::UpdateConversionValueForImpression(const char* countKey, const std::vector<float>& factors) {
    const bool isFirstDay =
        _firstSessionTime && std::chrono::abs(Engine::Calendar::Now() - *_firstSessionTime) < ConversionWindow;
    if (Engine::DeviceInfo::Current().platform != Engine::RuntimePlatform::IOS || !isFirstDay) {
        return;
    }

    const int count = Engine::StoredCounters::Increment(Engine::Range::For<AppTrackingManager>(countKey))
                          .value_or(Engine::StoredCounters::Most);
    if (factors.empty()) {
        return;
    }

    SetConversionValue(ConversionValue() + factors[std::clamp(count, 1, static_cast<int>(factors.size())) - 1]);
    OnConversionValueUpdated.Raise();
    SDKLog::Info("Updating conversion value.", __func__);
    _platform->UpdateConversionValue(ConversionValueInt());
}

} // namespace Tovarin::MarketingSDK::Core::AppTracking
