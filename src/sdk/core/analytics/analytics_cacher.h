/*
 * Records analytics calls as closures and replays them on a real platform. Each overridden report
 * method gives its own name, the matching member of AnalyticsPlatformBase and its arguments to
 * Record, which binds copies of them into a CacheData and appends it to one list;
 * ApplyCachedDataToPlatform walks that list later. Since the member of the base class is bound,
 * the replay runs the version of whatever platform it is given. Bind is public and static, so
 * AnalyticsManager builds its own calls with it too, without a cacher. A new kind of report needs
 * an override here in the same form to be held.
 */
#pragma once

#include "sdk/core/analytics/analytics_platform_parts.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

/// Stands in for a platform that has not started yet: it takes the same reports and holds them, in the order they
/// came, until they are handed on to the platform. When it is full, further reports are dropped. Start-up, consent
/// and the user id are not held: the platform gets those itself.
class AnalyticsCacher : public HeldIdentity<AnalyticPlatform::AnalyticsCacher, AnalyticsPlatformBase> {
public:
    // Bounds how many records a platform that never starts can pile up, as nothing else limits the
    // list.
    static constexpr std::size_t MaxRecordCount = 8192;

    /// One call, with its arguments bound.
    struct CacheData {
        // A bare pointer, so the text has to outlive the record. __func__ and string literals do,
        // because they have static storage.
        const char* methodName;
        // Takes the platform only when it is called, so the same record can be applied to several
        // platforms in turn. The record does not note when the report was made, so a platform sees
        // a replayed report as coming at the time of the replay.
        std::function<void(AnalyticsPlatformBase&)> call;

        /// A failure is logged and goes no further.
        void ApplyTo(AnalyticsPlatformBase& platform) const;
    };

    using HeldIdentity::HeldIdentity;

    /// The call of `operation` with copies of `arguments`, for any platform.
    template <class Operation, class... Arguments>
    static CacheData Bind(const char* methodName, Operation operation, const Arguments&... arguments) {
        // Captures by value, so the record still holds its strings after the caller's references
        // are gone; captured by reference, they would dangle by the time of the replay. A call
        // through a pointer to a virtual member picks the override of the object: LogGenericEvent
        // bound here runs a platform's own version, or, given a cacher, the override below that
        // records it.
        return {methodName, [=](AnalyticsPlatformBase& platform) { (platform.*operation)(arguments...); }};
    }

    // Taken by value and moved into the list, so a temporary from Bind is stored without copying
    // its arguments again.
    void AddMethodToCache(CacheData data);
    /// Makes the calls in the order they came.
    void ApplyCachedDataToPlatform(AnalyticsPlatformBase& platform) const;

    // These three are empty because AnalyticsManager gives such calls to the platform directly,
    // whether it has started or not.
    void Initialize(bool /*dataSharable*/) override {}
    void DataSharableChanged(bool /*dataSharable*/) override {}
    void SetUserId(const std::string& /*userId*/) override {}

    void SetUserProperty(const std::string& propertyName, const std::string& value) override {
        // __func__ is the name of this override, so a failure during the replay is logged under
        // the same name as the member bound beside it.
        Record(__func__, &AnalyticsPlatformBase::SetUserProperty, propertyName, value);
    }
    void LogGenericEvent(const std::string& key) override {
        // Operation is deduced from this pointer, which works only while the base class has a
        // single LogGenericEvent; an overload there would make the expression ambiguous.
        Record(__func__, &AnalyticsPlatformBase::LogGenericEvent, key);
    }
    void LogGenericEventWithValue(const std::string& key, float value, const Parameters& parameters) override {
        Record(__func__, &AnalyticsPlatformBase::LogGenericEventWithValue, key, value, parameters);
    }
    void LogGenericEventWithParams(const std::string& key, const Parameters& parameters) override {
        Record(__func__, &AnalyticsPlatformBase::LogGenericEventWithParams, key, parameters);
    }
    // Empty optionals are recorded as empty and handed on the same way; no default is filled in
    // here.
    void LogLevelEvent(int levelProgressIndex, const std::string& levelID, LevelStatus status,
                       std::optional<float> time, const std::optional<Parameters>& parameters) override {
        Record(__func__, &AnalyticsPlatformBase::LogLevelEvent, levelProgressIndex, levelID, status, time, parameters);
    }
    void LogBannerAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogBannerAdLoadRequestedEvent, adPlatformID, adUnitID);
    }
    void LogBannerAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        // Several ad reports take the same two strings, so a wrong member or swapped arguments
        // would still compile. The member has to match the method, and the arguments have to
        // follow its parameter order.
        Record(__func__, &AnalyticsPlatformBase::LogBannerAdLoadedEvent, adPlatformID, adUnitID);
    }
    void LogBannerAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogBannerAdShownEvent, adPlatformID, adUnitID);
    }
    void LogBannerAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogBannerAdClickedEvent, adPlatformID, adUnitID);
    }
    // The ad info is copied into the record with the strings, so the caller's object need not live
    // until the replay.
    void LogBannerAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                    const std::string& gameScreen, const Ads::AdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogBannerAdImpressionEvent, adPlatformID, adUnitID, gameScreen,
               adInfo);
    }
    void LogInterstitialAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdLoadRequestedEvent, adPlatformID, adUnitID);
    }
    void LogInterstitialAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdLoadedEvent, adPlatformID, adUnitID);
    }
    void LogInterstitialAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdShownEvent, adPlatformID, adUnitID);
    }
    // Origin and screen are recorded as they were at the report. They cannot be looked up at the
    // replay, when the game may be on another screen.
    void LogInterstitialAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& adOrigin, const std::string& gameScreen,
                                          Ads::AdFailReason adFailReason) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdShowFailedEvent, adPlatformID, adUnitID, adOrigin,
               gameScreen, adFailReason);
    }
    void LogInterstitialAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdClickedEvent, adPlatformID, adUnitID);
    }
    void LogInterstitialMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialMissedOpportunityEvent, adPlatformID, adUnitID);
    }
    void LogInterstitialAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& adOrigin, const std::string& gameScreen,
                                          const Ads::AdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdImpressionEvent, adPlatformID, adUnitID, adOrigin,
               gameScreen, adInfo);
    }
    // Carries neither platform id nor ad unit, unlike the impression event above; the ad info is
    // what describes the ad.
    void LogInterstitialAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                 const Ads::AdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogInterstitialAdImpressionSuccessEvent, origin, gameScreen, adInfo);
    }
    void LogRewardedAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdLoadRequestedEvent, adPlatformID, adUnitID);
    }
    void LogRewardedAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdLoadedEvent, adPlatformID, adUnitID);
    }
    // Rewarded reports of a shown ad, an earned reward and a missed opportunity carry the origin,
    // which their interstitial counterparts leave out.
    void LogRewardedAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                 const std::string& origin) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdShownEvent, adPlatformID, adUnitID, origin);
    }
    void LogRewardedAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      Ads::AdFailReason adFailReason) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdShowFailedEvent, adPlatformID, adUnitID, origin,
               gameScreen, adFailReason);
    }
    void LogRewardedAdRewardEarnedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                        const std::string& origin) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdRewardEarnedEvent, adPlatformID, adUnitID, origin);
    }
    void LogRewardedMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                           const std::string& origin) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedMissedOpportunityEvent, adPlatformID, adUnitID, origin);
    }
    void LogRewardedAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      const Ads::AdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdImpressionEvent, adPlatformID, adUnitID, origin,
               gameScreen, adInfo);
    }
    void LogRewardedAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                             const Ads::AdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogRewardedAdImpressionSuccessEvent, origin, gameScreen, adInfo);
    }
    void LogNativeAdImpressionEarned(const std::string& nativeAdPlatformId, const std::string& channelName) override {
        Record(__func__, &AnalyticsPlatformBase::LogNativeAdImpressionEarned, nativeAdPlatformId, channelName);
    }
    void LogNativeAdPlaybackStarted(const std::string& nativeAdPlatformId, const std::string& channelName) override {
        Record(__func__, &AnalyticsPlatformBase::LogNativeAdPlaybackStarted, nativeAdPlatformId, channelName);
    }
    void LogNativeAdReady(const std::string& nativeAdPlatformId) override {
        Record(__func__, &AnalyticsPlatformBase::LogNativeAdReady, nativeAdPlatformId);
    }
    void LogNativeAdFailed(const std::string& nativeAdPlatformId, const std::string& message) override {
        Record(__func__, &AnalyticsPlatformBase::LogNativeAdFailed, nativeAdPlatformId, message);
    }
    // The receipt and both prices stay in memory until the platform starts. An empty
    // duplicateReceipt remains distinct from false in the record.
    void LogPurchaseEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                          const std::string& receiptInfo, double price, const std::string& localCurrency,
                          double localPrice, const std::string& gameScreen,
                          std::optional<bool> duplicateReceipt) override {
        Record(__func__, &AnalyticsPlatformBase::LogPurchaseEvent, productName, productId, productType, receiptInfo,
               price, localCurrency, localPrice, gameScreen, duplicateReceipt);
    }
    void LogAudioAdMissedOpportunityEvent(const std::string& origin, const std::string& gameScreen, AdType adType,
                                          const std::string& network, const std::string& placementId,
                                          const std::string& reason) override {
        Record(__func__, &AnalyticsPlatformBase::LogAudioAdMissedOpportunityEvent, origin, gameScreen, adType, network,
               placementId, reason);
    }
    void LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen, AdType adType,
                                    const std::string& network, const std::string& placementId,
                                    const AudioAds::AudioAdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogAudioAdCompletedSuccess, origin, gameScreen, adType, network,
               placementId, adInfo);
    }
    // Has the result in addition to what the success report carries, bound between placementId and
    // adInfo as the member expects.
    void LogAudioAdCompletedFail(const std::string& origin, const std::string& gameScreen, AdType adType,
                                 const std::string& network, const std::string& placementId,
                                 AudioAds::AudioAdPlaybackResult result, const AudioAds::AudioAdInfo& adInfo) override {
        Record(__func__, &AnalyticsPlatformBase::LogAudioAdCompletedFail, origin, gameScreen, adType, network,
               placementId, result, adInfo);
    }

private:
    // Shared by all the overrides. The arguments are still references here and become copies
    // inside Bind, before this returns.
    template <class Operation, class... Arguments>
    void Record(const char* methodName, Operation operation, const Arguments&... arguments) {
        AddMethodToCache(Bind(methodName, operation, arguments...));
    }

    // Append-only, and its order is the order of the replay: of two reports A and then B, the
    // platform gets A first. It is freed along with the cacher.
    std::vector<CacheData> _cacheDataList;
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
