/*
 * Passes ad, purchase and custom events to one attribution platform object, which the manager owns
 * and reaches without a null check, so that object has to exist before any forwarding method is
 * called. Player consent enters through Initialize and later through OnDataSharableChanged. The
 * conversion value and the shown-ad counts are read through static methods, so they belong to the
 * process and not to an instance. Each has its own storage key and an accepted range.
 */
#pragma once

#include "engine/platform/stored_counters.h"
#include "sdk/core/app_tracking/app_tracking_platform_base.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::AppTracking {

/// Reports ad events to the install-attribution service. On iOS it also sums the first day's impressions into the
/// conversion value, which is all that the system lets an advertiser learn there.
class AppTrackingManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.AppTracking.DummyAppTrackingPlatform";
    // These keys identify values that outlive a session. After a rename, a value saved under the
    // old key is no longer found.
    static constexpr const char* ConversionValueDataKey = "MarketingSDK_ConversionValue";
    static constexpr const char* ShownBannerCountDataKey = "MarketingSDK_ShownBannerCount";
    static constexpr const char* ShownInterstitialCountDataKey = "MarketingSDK_ShownInterstitialCount";
    static constexpr const char* ShownRewardedCountDataKey = "MarketingSDK_ShownRewardedCount";
    /// Beyond what any first day can add up to; a stored sum outside is damage.
    static constexpr float MostStoredConversionValue = 1e9F;
    // Pairs each of the four keys with its lowest and highest accepted value. A stored conversion
    // value of -1 or 2e9, for example, lies outside the first range.
    static constexpr Engine::Range::Of Ranges[] = {{ConversionValueDataKey, 0.0, MostStoredConversionValue},
                                                   {ShownBannerCountDataKey, 0, Engine::StoredCounters::Most},
                                                   {ShownInterstitialCountDataKey, 0, Engine::StoredCounters::Most},
                                                   {ShownRewardedCountDataKey, 0, Engine::StoredCounters::Most}};

    Engine::Event<> OnConversionValueUpdated;

    AppTrackingManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                       const AppTrackingPlatformBase::ConsentManager& dataCollectionManager);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;

    std::string PlatformId() const { return _platform->PlatformID(); }
    std::string AppTrackingUserId() const { return _platform->AppTrackingUserId(); }
    // The return type is written with its namespace because this method has the same name as the
    // struct and hides it inside the class.
    std::optional<AppTracking::AppTrackingConversionData> AppTrackingConversionData() const {
        return _platform->AppTrackingConversionData();
    }

    static float ConversionValue();
    static void SetConversionValue(float value);
    /// Rounded, and at most 63.
    static int ConversionValueInt();
    static int ShownBannerCount();
    static int ShownInterstitialCount();
    static int ShownRewardedCount();

    void TrackInterstitialClickEvent();
    void TrackInterstitialImpressionEvent();
    void TrackInterstitialCountEvent(int count);
    void TrackInterstitialMissedOpportunityEvent();
    void TrackRewardedImpressionEvent();
    void TrackRewardedCountEvent(int count);
    void TrackRewardedMissedOpportunityEvent();
    void TrackBannerImpressionEvent();
    void TrackBannerCountEvent(int count);
    /// A negative revenue is sent as 0.
    void TrackAdRevenueEvent(const std::string& platformID, double revenue, const std::string& networkName,
                             const std::string& adUnitId, const std::string& placement, const std::string& adType);

    void SetCustomerUserId(const std::string& userId) { _platform->SetCustomerUserId(userId); }
    // Hands `values` on as it came, so an absent map stays distinct from an empty one.
    void TrackEvent(const std::string& eventKey, const std::optional<StringMap>& values) {
        _platform->TrackEvent(eventKey, values);
    }
    // Revenue goes on unaltered, without the lower limit that ad revenue has: -1.0 reaches the
    // platform as -1.0.
    void TrackPurchaseRevenueEvent(const std::string& productId, const std::string& productType, double revenue,
                                   const std::string& currency, const std::string& transactionId) {
        _platform->TrackPurchaseRevenueEvent(productId, productType, revenue, currency, transactionId);
    }

private:
    // Takes the counter by its storage key, so one routine can serve several ad formats.
    void UpdateConversionValueForImpression(const char* countKey, const std::vector<float>& factors);

    // Sole owner: the platform is destroyed together with the manager.
    std::unique_ptr<AppTrackingPlatformBase> _platform;
    /// Known once the manager has started.
    std::optional<TimePoint> _firstSessionTime;
};

} // namespace Tovarin::MarketingSDK::Core::AppTracking
