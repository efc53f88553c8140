#pragma once

#include "sdk/adapters/common/named_events_platform.h"
#include "sdk/adapters/facebook/facebook_sdk.h"
#include "sdk/core/analytics/analytics_platform_parts.h"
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
class FacebookAnalyticsPlatform
    : public Core::Analytics::HeldIdentity<Core::Analytics::AnalyticPlatform::Facebook,
                                           Core::Analytics::WithoutRevenueReports<Adapters::NamedEventsPlatform>> {
public:
    using HeldIdentity::HeldIdentity;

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

private:
    void InitCallback();
    void ApplyTrackingSwitches() const;

    bool _dataSharable = false;
};

} // namespace Tovarin::MarketingSDK::Production::Analytics::FacebookModule
