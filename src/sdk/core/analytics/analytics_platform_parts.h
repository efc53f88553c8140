#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

// Parts that a platform takes on by choice, between the contract and itself. Each answers one group of the contract's
// operations in the way that several services share, so that a platform's list of bases says what it leaves out.

/// Answers `PlatformID` and `UserId` with what it holds: `Kind`, and no user id until one is assigned.
template <AnalyticPlatform Kind, class Base>
class HeldIdentity : public Base {
public:
    using Base::Base;

    AnalyticPlatform PlatformID() const override { return _platformID; }
    std::string UserId() const override { return _userId; }

protected:
    void SetPlatformID(AnalyticPlatform platformID) override { _platformID = platformID; }
    void AssignUserId(const std::string& userId) override { _userId = userId; }

private:
    AnalyticPlatform _platformID = Kind;
    std::string _userId;
};

/// Drops the reports of audio ads, of which the service hears nothing.
template <class Base>
class WithoutAudioAdReports : public Base {
public:
    using Base::Base;

    void LogAudioAdMissedOpportunityEvent(const std::string&, const std::string&, AdType, const std::string&,
                                          const std::string&, const std::string&) override {}
    void LogAudioAdCompletedSuccess(const std::string&, const std::string&, AdType, const std::string&,
                                    const std::string&, const AudioAds::AudioAdInfo&) override {}
    void LogAudioAdCompletedFail(const std::string&, const std::string&, AdType, const std::string&, const std::string&,
                                 AudioAds::AudioAdPlaybackResult, const AudioAds::AudioAdInfo&) override {}
};

/// Drops the reports of revenue, of which the service hears nothing: ad impressions, purchases and audio ads.
template <class Base>
class WithoutRevenueReports : public WithoutAudioAdReports<Base> {
public:
    using WithoutAudioAdReports<Base>::WithoutAudioAdReports;

    void LogBannerAdImpressionEvent(const std::string&, const std::string&, const std::string&,
                                    const Ads::AdInfo&) override {}
    void LogInterstitialAdImpressionEvent(const std::string&, const std::string&, const std::string&,
                                          const std::string&, const Ads::AdInfo&) override {}
    void LogInterstitialAdImpressionSuccessEvent(const std::string&, const std::string&, const Ads::AdInfo&) override {}
    void LogRewardedAdImpressionEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const Ads::AdInfo&) override {}
    void LogRewardedAdImpressionSuccessEvent(const std::string&, const std::string&, const Ads::AdInfo&) override {}
    void LogPurchaseEvent(const std::string&, const std::string&, const std::string&, const std::string&, double,
                          const std::string&, double, const std::string&, std::optional<bool>) override {}
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
