/*
 * Sets out what an attribution service must offer: identifiers, the campaign that brought the
 * player, event reporting and a conversion value. The base only stores the consent manager and the
 * event names, and all the behaviour is left to the derived platform. Consent is given first with
 * Initialize and then again with DataSharableChanged whenever it changes.
 */
#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::DataCollection {
// A declaration is enough here because the header only stores and passes an Engine::Ref to the
// class. Code that calls its methods needs the full definition.
class DataCollectionManager;
}

namespace Tovarin::MarketingSDK::Core::AppTracking {

/// Which campaign, if any, brought the player.
struct AppTrackingConversionData {
    std::string Id;
    std::string Name;
    std::string NetworkName;
    std::string CampaignName;
    std::string AdSetName;
    std::string AdName;
    // False also in a record that nobody has filled in, so it does not prove that a campaign was
    // found. A missing answer is expressed by the empty optional instead.
    bool IsOrganic = false;
};

/// The contract of an install-attribution service. A platform sets `_isInitialized` itself.
class AppTrackingPlatformBase : public PlatformBase {
public:
    using ConsentManager = Engine::Ref<DataCollection::DataCollectionManager>;
    using Factory = PlatformFactory<AppTrackingPlatformBase, const ConsentManager&>;

    AppTrackingPlatformBase(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                            const ConsentManager& dataCollectionManager)
        : PlatformBase(monoHandler, settings), _dataCollectionManager(dataCollectionManager) {}

    virtual std::string PlatformID() const = 0;
    virtual std::string AppTrackingUserId() const = 0;
    /// Nothing until the service has answered.
    virtual std::optional<AppTracking::AppTrackingConversionData> AppTrackingConversionData() const = 0;

    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;

    virtual void TrackInterstitialClickEvent() = 0;
    virtual void TrackInterstitialImpressionEvent() = 0;
    // The count comes as an argument, as in the other two counted events, so a platform need not
    // keep its own tally.
    virtual void TrackInterstitialFifthEvent(int count) = 0;
    virtual void TrackInterstitialMissedOpportunityEvent() = 0;
    virtual void TrackRewardedImpressionEvent() = 0;
    virtual void TrackRewardedFifthEvent(int count) = 0;
    virtual void TrackRewardedMissedOpportunityEvent() = 0;
    virtual void TrackBannerImpressionEvent() = 0;
    virtual void TrackBannerFifteenthEvent(int count) = 0;

    /// `values` may be no map at all, which the service tells from an empty one.
    virtual void TrackEvent(const std::string& eventKey, const std::optional<StringMap>& values) = 0;
    virtual void TrackAdRevenueEvent(const std::string& platformID, double revenue, const std::string& networkName,
                                     const std::string& adUnitId, const std::string& placement,
                                     const std::string& adType) = 0;
    virtual void TrackPurchaseRevenueEvent(const std::string& productId, const std::string& productType, double revenue,
                                           const std::string& currency, const std::string& transactionId) = 0;
    // Takes a whole number, whereas the manager handles the value as a float and has
    // ConversionValueInt to round and cap it.
    virtual void UpdateConversionValue(int conversionValue) = 0;

protected:
    ConsentManager _dataCollectionManager;

    /// The service's names for the events, which a platform fills in.
    std::string _interstitialClickEventToken;
    // The token fields start out empty, so a platform has to assign each one that it sends. The
    // counted events have no field here.
    std::string _interstitialImpressionEventToken;
    std::string _interstitialMissedOpportunityEventToken;
    std::string _rewardedImpressionEventToken;
    std::string _rewardedMissedOpportunityEventToken;
    std::string _bannerImpressionEventToken;
    std::string _iapEventToken;
};

} // namespace Tovarin::MarketingSDK::Core::AppTracking
