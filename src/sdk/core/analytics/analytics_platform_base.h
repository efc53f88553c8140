#pragma once

#include "sdk/core/ads/ad_info.h"
#include "sdk/core/audio_ads/audio_ad_info.h"
#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

enum class AnalyticPlatform { Facebook, Firebase, GameAnalytics, Ventrix, Dummy, AnalyticsCacher };
BOOST_DESCRIBE_ENUM(AnalyticPlatform, Facebook, Firebase, GameAnalytics, Ventrix, Dummy, AnalyticsCacher)

enum class LevelStatus { Fail, Success, Start, Skip };
BOOST_DESCRIBE_ENUM(LevelStatus, Fail, Success, Start, Skip)

/// The contract of an analytics service. A platform overrides the reports that its service takes; the others go
/// nowhere.
class AnalyticsPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<AnalyticsPlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    // The names under which the services know events and parameters

    static constexpr const char* LevelEventKey = "LevelEvent";
    static constexpr const char* LevelProgressIndexKey = "LevelProgressIndex";
    static constexpr const char* LevelIDKey = "LevelID";
    static constexpr const char* LevelStatusKey = "LevelStatus";
    static constexpr const char* LevelTimeKey = "LevelTime";

    static constexpr const char* BannerAdLoadRequestedKey = "BannerAdLoadRequested";
    static constexpr const char* BannerAdLoadedKey = "BannerAdLoaded";
    static constexpr const char* BannerAdShownKey = "BannerAdShown";
    static constexpr const char* BannerAdClickedKey = "BannerAdClicked";
    static constexpr const char* BannerAdImpressionKey = "BannerAdImpression";

    static constexpr const char* InterstitialAdLoadRequestedKey = "InterstitialAdLoadRequested";
    static constexpr const char* InterstitialAdLoadedKey = "InterstitialAdLoaded";
    static constexpr const char* InterstitialAdShownKey = "InterstitialAdShown";
    static constexpr const char* InterstitialAdShowFailedKey = "InterstitialAdShowFailed";
    static constexpr const char* InterstitialAdClickedKey = "InterstitialAdClicked";
    static constexpr const char* InterstitialMissedOpportunity = "InterstitialMissedOpportunity";
    static constexpr const char* InterstitialAdImpressionKey = "InterstitialAdImpression";

    static constexpr const char* RewardedAdLoadRequestedKey = "RewardedAdLoadRequested";
    static constexpr const char* RewardedAdLoadedKey = "RewardedAdLoaded";
    static constexpr const char* RewardedAdShownKey = "RewardedAdShown";
    static constexpr const char* RewardedAdShowFailedKey = "RewardedAdShowFailed";
    static constexpr const char* RewardedAdRewardEarnedKey = "RewardedAdRewardEarned";
    static constexpr const char* RewardedMissedOpportunity = "RewardedMissedOpportunity";
    static constexpr const char* RewardedAdImpressionKey = "RewardedAdImpression";

    static constexpr const char* AdFailReasonParamName = "AdFailReason";
    static constexpr const char* AdOriginParamName = "AdOrigin";
    static constexpr const char* AdNetworkParamName = "Network";
    static constexpr const char* AdPlacementParamName = "Placement";
    static constexpr const char* AdRevenueParamName = "Revenue";

    static constexpr const char* NativeAdPlatformIdParamName = "NativeAdPlatformId";
    static constexpr const char* NativeAdFailedParamName = "NativeAdFail";
    static constexpr const char* NativeAdFailReasonParamName = "NativeAdFailReason";
    static constexpr const char* NativeAdImpressionEarnedParamName = "NativeAdImpressionEarned";
    static constexpr const char* NativeAdReadyParamName = "NativeAdReady";
    static constexpr const char* NativeAdPlaybackStartedParamName = "NativeAdPlaybackStarted";
    static constexpr const char* NativeAdChannelParamName = "NativeAdChannel";

    static constexpr const char* AudioAdCompletedParamName = "AudioAdCompleted";
    static constexpr const char* AudioAdCompletedResultKeyName = "AudioAdCompletedResult";
    static constexpr const char* AudioAdCompletedRevenueKeyName = "AudioAdCompletedRevenue";
    static constexpr const char* AudioAdCompletedCpmKeyName = "AudioAdCompletedCpm";
    static constexpr const char* AudioAdFailedParamName = "AudioAdFailed";
    static constexpr const char* AudioAdFailedParamKey = "AudioAdFailedMessage";

    /// The platform's name and its user id.
    std::pair<std::string, std::string> GetUserId() const { return {Engine::EnumName(PlatformID()), UserId()}; }

    virtual AnalyticPlatform PlatformID() const = 0;
    virtual std::string UserId() const = 0;
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void OnApplicationPause(bool /*pause*/) {}

    virtual void SetUserId(const std::string& /*userId*/) {}
    virtual void SetUserProperty(const std::string& /*propertyName*/, const std::string& /*value*/) {}

    virtual void LogGenericEvent(const std::string& /*key*/) {}
    virtual void LogGenericEventWithValue(const std::string& /*key*/, float /*value*/,
                                          const Parameters& /*parameters*/) {}
    virtual void LogGenericEventWithParams(const std::string& /*key*/, const Parameters& /*parameters*/) {}
    virtual void LogLevelEvent(int /*levelProgressIndex*/, const std::string& /*levelID*/, LevelStatus /*status*/,
                               std::optional<float> /*time*/, const Parameters& /*parameters*/) {}

    virtual void LogBannerAdLoadRequestedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogBannerAdLoadedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogBannerAdShownEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogBannerAdClickedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogBannerAdImpressionEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                            const std::string& /*gameScreen*/, const Ads::AdInfo& /*adInfo*/) {}

    virtual void LogInterstitialAdLoadRequestedEvent(const std::string& /*adPlatformID*/,
                                                     const std::string& /*adUnitID*/) {}
    virtual void LogInterstitialAdLoadedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogInterstitialAdShownEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogInterstitialAdShowFailedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                                  const std::string& /*adOrigin*/, const std::string& /*gameScreen*/,
                                                  Ads::AdFailReason /*adFailReason*/) {}
    virtual void LogInterstitialAdClickedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogInterstitialMissedOpportunityEvent(const std::string& /*adPlatformID*/,
                                                       const std::string& /*adUnitID*/) {}
    virtual void LogInterstitialAdImpressionEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                                  const std::string& /*adOrigin*/, const std::string& /*gameScreen*/,
                                                  const Ads::AdInfo& /*adInfo*/) {}
    virtual void LogInterstitialAdImpressionSuccessEvent(const std::string& /*origin*/,
                                                         const std::string& /*gameScreen*/,
                                                         const Ads::AdInfo& /*adInfo*/) {}

    virtual void LogRewardedAdLoadRequestedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {
    }
    virtual void LogRewardedAdLoadedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/) {}
    virtual void LogRewardedAdShownEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                         const std::string& /*origin*/) {}
    virtual void LogRewardedAdShowFailedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                              const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                              Ads::AdFailReason /*adFailReason*/) {}
    virtual void LogRewardedAdRewardEarnedEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                                const std::string& /*origin*/) {}
    virtual void LogRewardedMissedOpportunityEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                                   const std::string& /*origin*/) {}
    virtual void LogRewardedAdImpressionEvent(const std::string& /*adPlatformID*/, const std::string& /*adUnitID*/,
                                              const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                              const Ads::AdInfo& /*adInfo*/) {}
    virtual void LogRewardedAdImpressionSuccessEvent(const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                                     const Ads::AdInfo& /*adInfo*/) {}

    virtual void LogNativeAdImpressionEarned(const std::string& /*nativeAdPlatformId*/,
                                             const std::string& /*channelName*/) {}
    virtual void LogNativeAdPlaybackStarted(const std::string& /*nativeAdPlatformId*/,
                                            const std::string& /*channelName*/) {}
    virtual void LogNativeAdReady(const std::string& /*nativeAdPlatformId*/) {}
    virtual void LogNativeAdFailed(const std::string& /*nativeAdPlatformId*/, const std::string& /*message*/) {}

    virtual void LogPurchaseEvent(const std::string& /*productName*/, const std::string& /*productId*/,
                                  const std::string& /*productType*/, const std::string& /*receiptInfo*/,
                                  double /*price*/, const std::string& /*localCurrency*/, double /*localPrice*/,
                                  const std::string& /*gameScreen*/, std::optional<bool> /*duplicateReceipt*/) {}

    virtual void LogAudioAdMissedOpportunityEvent(const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                                  AdType /*adType*/, const std::string& /*network*/,
                                                  const std::string& /*placementId*/, const std::string& /*reason*/) {}
    virtual void LogAudioAdCompletedSuccess(const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                            AdType /*adType*/, const std::string& /*network*/,
                                            const std::string& /*placementId*/,
                                            const AudioAds::AudioAdInfo& /*adInfo*/) {}
    virtual void LogAudioAdCompletedFail(const std::string& /*origin*/, const std::string& /*gameScreen*/,
                                         AdType /*adType*/, const std::string& /*network*/,
                                         const std::string& /*placementId*/, AudioAds::AudioAdPlaybackResult /*result*/,
                                         const AudioAds::AudioAdInfo& /*adInfo*/) {}
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
