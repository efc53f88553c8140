#pragma once

#include "sdk/adapters/common/named_events_platform.h"
#include "sdk/adapters/facebook/facebook_sdk.h"
#include "sdk/core/core_controller_base.h"

namespace Tovarin::MarketingSDK::Production::FacebookCoreModule {

/// The one start of the Facebook service. Callers who ask while it is under way are answered in their order.
class FacebookSDKController : public Core::CoreControllerBase {
public:
    /// Begins a run with this service.
    static void Use(std::shared_ptr<FacebookSdk> sdk);
    static FacebookSdk& FB() { return *_sdk; }

    static bool IsInitialized() { return _initializeStatus == Core::InitializeStatus::Initialized; }
    /// After a failed start the waiting callers are dropped, and the next call tries again.
    static void Initialize(bool dataSharable, std::function<void()> completeCallback = {});
    static void DataSharableChanged(bool dataSharable);

    static void OnSDKConfigFetched(const Core::Settings&) {}
    static void OnSDKConfigClear() {}

private:
    static bool HasKeys();
    static void InitCallback();

    static inline std::shared_ptr<FacebookSdk> _sdk;
    static inline Core::InitializeStatus _initializeStatus = Core::InitializeStatus::None;
    static inline bool _dataSharable = false;
    static inline std::vector<std::function<void()>> _onInitializeFinished;
};

} // namespace Tovarin::MarketingSDK::Production::FacebookCoreModule

namespace Tovarin::MarketingSDK::Production::Analytics::FacebookModule {

/// Analytics as Facebook app events. It also reports the app's activation, at the start and on every resume.
class FacebookAnalyticsPlatform : public Adapters::NamedEventsPlatform {
public:
    using NamedEventsPlatform::NamedEventsPlatform;

    Core::Analytics::AnalyticPlatform PlatformID() const override { return _platformID; }
    std::string UserId() const override { return _userId; }

    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override;
    void OnApplicationPause(bool pause) override;

    void LogGenericEvent(Text key) override;
    void LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) override;
    void LogGenericEventWithParams(Text key, const Core::Parameters& parameters) override;
    void LogAdImpressionEvent(const Core::Ads::AdInfo&) {}

    // Facebook is told nothing of these.
    void SetUserId(Text) override {}
    void SetUserProperty(Text, Text) override {}
    void LogBannerAdImpressionEvent(Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogInterstitialAdImpressionEvent(Text, Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogInterstitialAdImpressionSuccessEvent(Text, Text, const Core::Ads::AdInfo&) override {}
    void LogRewardedAdImpressionEvent(Text, Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogRewardedAdImpressionSuccessEvent(Text, Text, const Core::Ads::AdInfo&) override {}
    void LogPurchaseEvent(Text, Text, Text, Text, double, Text, double, Text, std::optional<bool>) override {}
    void LogAudioAdMissedOpportunityEvent(Text, Text, Core::AdType, Text, Text, Text) override {}
    void LogAudioAdCompletedSuccess(Text, Text, Core::AdType, Text, Text, const Core::AudioAds::AudioAdInfo&) override {
    }
    void LogAudioAdCompletedFail(Text, Text, Core::AdType, Text, Text, Core::AudioAds::AudioAdPlaybackResult,
                                 const Core::AudioAds::AudioAdInfo&) override {}

protected:
    void SetPlatformID(Core::Analytics::AnalyticPlatform platformID) override { _platformID = platformID; }
    void AssignUserId(Text userId) override { _userId = userId; }

private:
    void InitCallback();
    void ApplyTrackingSwitches() const;

    bool _dataSharable = false;
    Core::Analytics::AnalyticPlatform _platformID = Core::Analytics::AnalyticPlatform::Facebook;
    std::string _userId;
};

} // namespace Tovarin::MarketingSDK::Production::Analytics::FacebookModule
