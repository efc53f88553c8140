/*
 * Accepts the full range of analytics calls and does nothing with them, so callers can report
 * without testing whether a service is there. The class is layered: HeldIdentity is given the enum
 * value Dummy and wraps WithoutRevenueReports, which wraps the common base. Identity and revenue
 * have no override here and are left to those layers. No state is kept, so after Initialize the
 * calls may come in any order.
 */
#pragma once

#include "sdk/core/analytics/analytics_platform_parts.h"

namespace Tovarin::MarketingSDK::Dummy::Analytics {

/// Is ready at once, and discards every report.
class DummyAnalyticsPlatform : public Core::Analytics::HeldIdentity<
                                   Core::Analytics::AnalyticPlatform::Dummy,
                                   Core::Analytics::WithoutRevenueReports<Core::Analytics::AnalyticsPlatformBase>> {
public:
    using HeldIdentity::HeldIdentity;
    using Text = const std::string&;

    // The flag is ignored, so readiness does not depend on it. The report is made before
    // Initialize returns.
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}

    // Text is a reference, valid for the length of the call; an override that keeps the text has
    // to copy it.
    void SetUserId(Text) override {}
    void SetUserProperty(Text, Text) override {}
    void LogGenericEvent(Text) override {}
    void LogGenericEventWithValue(Text, float, const Core::Parameters&) override {}
    void LogGenericEventWithParams(Text, const Core::Parameters&) override {}
    // Both optionals may be empty, as neither is read.
    void LogLevelEvent(int, Text, Core::Analytics::LevelStatus, std::optional<float>,
                       const std::optional<Core::Parameters>&) override {}
    void LogBannerAdLoadRequestedEvent(Text, Text) override {}
    void LogBannerAdLoadedEvent(Text, Text) override {}
    void LogBannerAdShownEvent(Text, Text) override {}
    void LogBannerAdClickedEvent(Text, Text) override {}
    void LogInterstitialAdLoadRequestedEvent(Text, Text) override {}
    void LogInterstitialAdLoadedEvent(Text, Text) override {}
    void LogInterstitialAdShownEvent(Text, Text) override {}
    void LogInterstitialAdShowFailedEvent(Text, Text, Text, Text, Core::Ads::AdFailReason) override {}
    void LogInterstitialAdClickedEvent(Text, Text) override {}
    void LogInterstitialMissedOpportunityEvent(Text, Text) override {}
    void LogRewardedAdLoadRequestedEvent(Text, Text) override {}
    void LogRewardedAdLoadedEvent(Text, Text) override {}
    void LogRewardedAdShownEvent(Text, Text, Text) override {}
    void LogRewardedAdShowFailedEvent(Text, Text, Text, Text, Core::Ads::AdFailReason) override {}
    void LogRewardedAdRewardEarnedEvent(Text, Text, Text) override {}
    void LogRewardedMissedOpportunityEvent(Text, Text, Text) override {}
    void LogNativeAdImpressionEarned(Text, Text) override {}
    void LogNativeAdPlaybackStarted(Text, Text) override {}
    void LogNativeAdReady(Text) override {}
    void LogNativeAdFailed(Text, Text) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::Analytics
