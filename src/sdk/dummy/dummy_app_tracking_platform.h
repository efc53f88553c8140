/*
 * Fills the app tracking role with answers that carry nothing and with tracking calls that have
 * empty bodies. No field is kept, so neither Initialize nor SetCustomerUserId changes a later
 * answer.
 */
#pragma once

#include "sdk/core/app_tracking/app_tracking_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::AppTracking {

/// Attributes nothing, and never counts as initialised.
class DummyAppTrackingPlatform : public Core::AppTracking::AppTrackingPlatformBase {
public:
    using AppTrackingPlatformBase::AppTrackingPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    // Empty text means no user id, as the return type has no absent state.
    std::string AppTrackingUserId() const override { return {}; }
    // The braces give an empty optional, not conversion data with default fields. The type is
    // written with its namespace because the bare name means this method inside the class.
    std::optional<Core::AppTracking::AppTrackingConversionData> AppTrackingConversionData() const override {
        return {};
    }
    void Initialize(bool) override {}
    void DataSharableChanged(bool) override {}
    void SetCustomerUserId(const std::string&) override {}
    void TrackInterstitialClickEvent() override {}
    void TrackInterstitialImpressionEvent() override {}
    void TrackInterstitialFifthEvent(int) override {}
    void TrackInterstitialMissedOpportunityEvent() override {}
    void TrackRewardedImpressionEvent() override {}
    void TrackRewardedFifthEvent(int) override {}
    void TrackRewardedMissedOpportunityEvent() override {}
    void TrackBannerImpressionEvent() override {}
    void TrackBannerFifteenthEvent(int) override {}
    void TrackEvent(const std::string&, const std::optional<Core::StringMap>&) override {}
    // The amount is not looked at, so zero or a negative one is dropped like the rest.
    void TrackAdRevenueEvent(const std::string&, double, const std::string&, const std::string&, const std::string&,
                             const std::string&) override {}
    void TrackPurchaseRevenueEvent(const std::string&, const std::string&, double, const std::string&,
                                   const std::string&) override {}
    void UpdateConversionValue(int) override {}
};

} // namespace Tovarin::MarketingSDK::Dummy::AppTracking
