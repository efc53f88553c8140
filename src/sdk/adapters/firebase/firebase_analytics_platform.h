/*
 * Maps the SDK's analytics calls to Firebase events. Banner, interstitial and rewarded impressions
 * share LogAdImpression, and both success reports share LogAdSuccess; of their arguments only the
 * AdInfo is used. All events leave through the generic log methods.
 */
#pragma once

#include "sdk/adapters/common/named_events_platform.h"
#include "sdk/core/analytics/analytics_platform_parts.h"

namespace Tovarin::MarketingSDK::FirebaseAnalytic::FirebaseAdapter {

/// Analytics as Firebase events. Impressions and purchases go under the names that Firebase's reports look for.
class FirebaseAnalyticsPlatform : public Core::Analytics::WithoutAudioAdReports<Adapters::NamedEventsPlatform> {
public:
    using AdInfo = Core::Ads::AdInfo;
    using WithoutAudioAdReports::WithoutAudioAdReports;

    Core::Analytics::AnalyticPlatform PlatformID() const override { return _platformID; }
    /// The installation's id.
    std::string UserId() const override;

    // Returning does not mean ready: the finish is reported from FirebaseSDKPostInitialize, which
    // the controller calls back.
    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override;
    void SetUserId(Text userId) override;
    void SetUserProperty(Text propertyName, Text value) override;

    // A parameter without a value is left out.
    void LogGenericEvent(Text key) override;
    // The value travels as one more parameter, named "value".
    void LogGenericEventWithValue(Text key, float value, const Core::Parameters& parameters) override;
    void LogGenericEventWithParams(Text key, const Core::Parameters& parameters) override;

    // The event names are the same for each kind of ad, so only the "ad_format" parameter tells a
    // banner from the others.
    void LogBannerAdImpressionEvent(Text, Text, Text, const AdInfo& adInfo) override { LogAdImpression(adInfo); }
    void LogInterstitialAdImpressionEvent(Text, Text, Text, Text, const AdInfo& adInfo) override {
        LogAdImpression(adInfo);
    }
    void LogRewardedAdImpressionEvent(Text, Text, Text, Text, const AdInfo& adInfo) override {
        LogAdImpression(adInfo);
    }
    void LogInterstitialAdImpressionSuccessEvent(Text, Text, const AdInfo& adInfo) override { LogAdSuccess(adInfo); }
    void LogRewardedAdImpressionSuccessEvent(Text, Text, const AdInfo& adInfo) override { LogAdSuccess(adInfo); }

    // Reports the product id, the local price with its currency, and whether the type is a
    // subscription; the other arguments are ignored.
    void LogPurchaseEvent(Text productName, Text productId, Text productType, Text receiptInfo, double price,
                          Text localCurrency, double localPrice, Text gameScreen,
                          std::optional<bool> duplicateReceipt) override;

protected:
    // Changes only what PlatformID() answers, not the service that gets the events.
    void SetPlatformID(Core::Analytics::AnalyticPlatform platformID) override { _platformID = platformID; }
    /// The id is the installation's, which the service gives; there is nothing to store.
    void AssignUserId(Text /*userId*/) override {}

private:
    void FirebaseSDKPostInitialize();
    void LogAdImpression(const AdInfo& adInfo);
    void LogAdSuccess(const AdInfo& adInfo);
    // Has a value from the start, so PlatformID() can be asked before SetPlatformID.
    Core::Analytics::AnalyticPlatform _platformID = Core::Analytics::AnalyticPlatform::Firebase;
};

} // namespace Tovarin::MarketingSDK::FirebaseAnalytic::FirebaseAdapter
