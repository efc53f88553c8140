#pragma once

#include "sdk/adapters/appsflyer/appsflyer_sdk.h"
#include "sdk/core/app_tracking/app_tracking_platform_base.h"

namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer {

/// Install attribution by AppsFlyer. It sends ad events, ad revenue and purchases, and keeps the conversion data that
/// says where the installation came from.
class AppsflyerAppTrackingPlatform : public Core::AppTracking::AppTrackingPlatformBase {
public:
    using ConversionData = Core::AppTracking::AppTrackingConversionData;

    AppsflyerAppTrackingPlatform(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                                 const ConsentManager& dataCollectionManager, std::shared_ptr<AppsFlyerSdk> sdk);

    std::string PlatformID() const override { return "Appsflyer"; }
    std::string AppTrackingUserId() const override { return _sdk->getAppsFlyerId(); }
    /// What was last delivered; it also asks the service to deliver again.
    std::optional<ConversionData> AppTrackingConversionData() const override;

    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override { _sdk->anonymizeUser(!dataSharable); }
    void SetCustomerUserId(const std::string& userId) override { _sdk->setCustomerUserId(userId); }

    void TrackInterstitialClickEvent() override;
    void TrackInterstitialImpressionEvent() override;
    void TrackInterstitialFifthEvent(int count) override;
    void TrackInterstitialMissedOpportunityEvent() override;
    void TrackRewardedImpressionEvent() override;
    void TrackRewardedFifthEvent(int count) override;
    void TrackRewardedMissedOpportunityEvent() override;
    void TrackBannerImpressionEvent() override;
    void TrackBannerFifteenthEvent(int count) override;

    /// An event without values is sent with a quantity of 1.
    void TrackEvent(const std::string& eventKey, const std::optional<Core::StringMap>& values) override;
    /// Throws for an ad platform that the service does not know.
    void TrackAdRevenueEvent(const std::string& platformID, double revenue, const std::string& networkName,
                             const std::string& adUnitId, const std::string& placement,
                             const std::string& adType) override;
    void TrackPurchaseRevenueEvent(const std::string& productId, const std::string& productType, double revenue,
                                   const std::string& currency, const std::string& transactionId) override;
    void UpdateConversionValue(int conversionValue) override;

private:
    struct AdRevenue;

    Engine::Ref<AppsflyerConversionEventHandler> CreateAppsflyerConversionHandlerGameObject();
    void AppsflyerConversionHandler_OnConversionDataSuccess(const std::string& conversionData);

    void TrackAdEvent(std::string_view description, const std::string& eventKey, const char* tag);
    void TrackAdRevenueAsAdRevenue(const AdRevenue& ad);
    void TrackAdRevenueAsAfAdRevenue(const AdRevenue& ad);

    std::shared_ptr<AppsFlyerSdk> _sdk;
    std::string _appsflyerDevKey;
    std::string _appsflyerAppID;
    bool _appsflyerIsDebug;
    std::optional<ConversionData> _appTrackingConversionData;
};

} // namespace Tovarin::MarketingSDK::Production::AppTracking::Appsflyer
