/*
 * Declares the adapter between the SDK's analytics interface and GameAnalytics, and the editor
 * check for its keys. Ad callbacks that need no failure reason are written inline and go through
 * the private Ad helper to NewAdEvent; those with a reason, or with a second event to send, are
 * defined in the source file. Consent and the user's id are passed straight on to the shared
 * service object, which Initialize has to start.
 */
#pragma once

#include "sdk/adapters/common/named_events_platform.h"
#include "sdk/adapters/gameanalytics/game_analytics_sdk.h"
#include "sdk/core/analytics/analytics_platform_parts.h"
#include "sdk/core/modules/integration_checker.h"

namespace Tovarin::MarketingSDK::Production::Analytics {

/// Analytics for GameAnalytics, which knows three kinds of event: progression for levels, ad for the steps of an ad,
/// and design for everything else.
class GameAnalyticsPlatform : public Core::Analytics::HeldIdentity<
                                  Core::Analytics::AnalyticPlatform::GameAnalytics,
                                  Core::Analytics::WithoutRevenueReports<Adapters::NamedNativeAdEventsPlatform>> {
public:
    using AdFailReason = Core::Ads::AdFailReason;

    // `HeldIdentity` is the base class template's own name, usable here without repeating its
    // arguments. The service is passed in, so a real one and a local one are used in the same way.
    GameAnalyticsPlatform(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                          std::shared_ptr<GameAnalyticsSdk> sdk)
        : HeldIdentity(monoHandler, settings), _sdk(std::move(sdk)) {}

    void Initialize(bool dataSharable) override;
    // Passes a change of consent on at once. Initialize sets the same switch for the first time,
    // before the service starts.
    void DataSharableChanged(bool dataSharable) override { _sdk->SetEnabledEventSubmission(dataSharable); }
    void SetUserId(Text userId) override { _sdk->SetCustomId(userId); }
    // A fetched or cleared config changes nothing here: Initialize is where this adapter reads its
    // keys and the test cohort.
    void OnSDKConfigFetched(const Core::Settings&) {}
    void OnSDKConfigClear() {}

    void LogGenericEvent(Text key) override;
    // Unlike the variant with parameters alone, this one keeps the parameters as custom fields and
    // leaves the key as the event's id.
    void LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) override;
    /// The first four values become part of the event's id: "Shop:hat:2.5".
    void LogGenericEventWithParams(Text key, const Core::Parameters& parameters) override;
    // `parameters` has three states: absent sends the progression event alone, while an empty or a
    // filled list asks for a design event as well.
    void LogLevelEvent(int progressIndex, Text levelID, Core::Analytics::LevelStatus status, std::optional<float> time,
                       const std::optional<Core::Parameters>& parameters) override;

    void LogBannerAdLoadRequestedEvent(Text platform, Text unit) override { Ad(Request, Banner, platform, unit); }
    void LogBannerAdLoadedEvent(Text platform, Text unit) override { Ad(Loaded, Banner, platform, unit); }
    void LogBannerAdShownEvent(Text platform, Text unit) override { Ad(Show, Banner, platform, unit); }
    void LogBannerAdClickedEvent(Text platform, Text unit) override { Ad(Clicked, Banner, platform, unit); }

    void LogInterstitialAdLoadRequestedEvent(Text platform, Text unit) override {
        Ad(Request, Interstitial, platform, unit);
    }
    void LogInterstitialAdLoadedEvent(Text platform, Text unit) override { Ad(Loaded, Interstitial, platform, unit); }
    void LogInterstitialAdShownEvent(Text platform, Text unit) override { Ad(Show, Interstitial, platform, unit); }
    void LogInterstitialAdClickedEvent(Text platform, Text unit) override { Ad(Clicked, Interstitial, platform, unit); }
    void LogInterstitialAdShowFailedEvent(Text platform, Text unit, Text, Text, AdFailReason reason) override;
    void LogInterstitialMissedOpportunityEvent(Text platform, Text unit) override;

    // Where a rewarded ad's origin is known, it takes the place of the ad platform.
    void LogRewardedAdLoadRequestedEvent(Text platform, Text unit) override {
        // Requests and loads come with no origin, so these two rewarded events name the ad
        // platform, while the ones from Show onwards name the origin.
        Ad(Request, RewardedVideo, platform, unit);
    }
    void LogRewardedAdLoadedEvent(Text platform, Text unit) override { Ad(Loaded, RewardedVideo, platform, unit); }
    void LogRewardedAdShownEvent(Text, Text unit, Text origin) override { Ad(Show, RewardedVideo, origin, unit); }
    void LogRewardedAdRewardEarnedEvent(Text, Text unit, Text origin) override {
        Ad(RewardReceived, RewardedVideo, origin, unit);
    }
    void LogRewardedAdShowFailedEvent(Text, Text unit, Text origin, Text, AdFailReason reason) override;
    void LogRewardedMissedOpportunityEvent(Text, Text unit, Text origin) override;

    // GameAnalytics is told nothing of these.
    void SetUserProperty(Text, Text) override {}

private:
    using enum GameAnalyticsSdk::AdAction;
    using enum GameAnalyticsSdk::AdType;

    // Started by Initialize; it ends the initialization one frame later.
    Engine::Routine InitializeWaitDelay();
    void SetBuildVersion(Text version);

    // Sends an ad event without a failure reason. The ad unit goes out as the placement, and
    // `sdkName` is the ad platform or a rewarded ad's origin. The bare names passed in, such as
    // Show and Banner, come from the two `using enum` lines, which need the two enums to have no
    // name in common.
    void Ad(GameAnalyticsSdk::AdAction action, GameAnalyticsSdk::AdType adType, Text sdkName, Text placement) {
        _sdk->NewAdEvent(action, adType, sdkName, placement, std::nullopt);
    }

    std::shared_ptr<GameAnalyticsSdk> _sdk;
};

namespace Editor {

/// Names the GameAnalytics keys that are missing, from our settings and from the service's own.
class GameAnalyticsIntegrationCheck : public Core::IIntegrationCheck {
public:
    // Takes the service's settings by value, so the check works on the keys as they were when it
    // was made.
    explicit GameAnalyticsIntegrationCheck(GameAnalyticsSdk::Settings serviceSettings)
        : _serviceSettings(std::move(serviceSettings)) {}

    // The answer depends on the installed modules; the settings passed in are not looked at.
    bool IsShouldIntegrationCheck(const Core::Settings& settings) const override;
    std::vector<Core::IntegrationCheckMessage> IntegrationCheck(const Core::Settings& settings) const override;

private:
    // Held apart from the SDK's own settings, because the keys are entered in both places and
    // either one can be empty.
    GameAnalyticsSdk::Settings _serviceSettings;
};

} // namespace Editor
} // namespace Tovarin::MarketingSDK::Production::Analytics
