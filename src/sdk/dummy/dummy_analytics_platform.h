#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::Analytics {

/// Is ready at once, and discards every report.
class DummyAnalyticsPlatform : public Core::Analytics::AnalyticsPlatformBase {
public:
    using AnalyticsPlatformBase::AnalyticsPlatformBase;
    using Text = const std::string&;

    Core::Analytics::AnalyticPlatform PlatformID() const override { return _platformID; }
    std::string UserId() const override { return _userId; }
    void Initialize(bool) override { InitializeFinished(); }
    void DataSharableChanged(bool) override {}

    void SetUserId(Text) override {}
    void SetUserProperty(Text, Text) override {}
    void LogGenericEvent(Text) override {}
    void LogGenericEventWithValue(Text, float, const Core::Parameters&) override {}
    void LogGenericEventWithParams(Text, const Core::Parameters&) override {}
    void LogLevelEvent(int, Text, Core::Analytics::LevelStatus, std::optional<float>,
                       const std::optional<Core::Parameters>&) override {}
    void LogBannerAdLoadRequestedEvent(Text, Text) override {}
    void LogBannerAdLoadedEvent(Text, Text) override {}
    void LogBannerAdShownEvent(Text, Text) override {}
    void LogBannerAdClickedEvent(Text, Text) override {}
    void LogBannerAdImpressionEvent(Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogInterstitialAdLoadRequestedEvent(Text, Text) override {}
    void LogInterstitialAdLoadedEvent(Text, Text) override {}
    void LogInterstitialAdShownEvent(Text, Text) override {}
    void LogInterstitialAdShowFailedEvent(Text, Text, Text, Text, Core::Ads::AdFailReason) override {}
    void LogInterstitialAdClickedEvent(Text, Text) override {}
    void LogInterstitialMissedOpportunityEvent(Text, Text) override {}
    void LogInterstitialAdImpressionEvent(Text, Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogInterstitialAdImpressionSuccessEvent(Text, Text, const Core::Ads::AdInfo&) override {}
    void LogRewardedAdLoadRequestedEvent(Text, Text) override {}
    void LogRewardedAdLoadedEvent(Text, Text) override {}
    void LogRewardedAdShownEvent(Text, Text, Text) override {}
    void LogRewardedAdShowFailedEvent(Text, Text, Text, Text, Core::Ads::AdFailReason) override {}
    void LogRewardedAdRewardEarnedEvent(Text, Text, Text) override {}
    void LogRewardedMissedOpportunityEvent(Text, Text, Text) override {}
    void LogRewardedAdImpressionEvent(Text, Text, Text, Text, const Core::Ads::AdInfo&) override {}
    void LogRewardedAdImpressionSuccessEvent(Text, Text, const Core::Ads::AdInfo&) override {}
    void LogNativeAdImpressionEarned(Text, Text) override {}
    void LogNativeAdPlaybackStarted(Text, Text) override {}
    void LogNativeAdReady(Text) override {}
    void LogNativeAdFailed(Text, Text) override {}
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
    Core::Analytics::AnalyticPlatform _platformID = Core::Analytics::AnalyticPlatform::Dummy;
    std::string _userId;
};

} // namespace Tovarin::MarketingSDK::Dummy::Analytics
