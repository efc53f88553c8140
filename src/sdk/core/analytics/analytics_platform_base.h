/*
 * Defines what an analytics service must offer, along with the enums and text keys shared by its
 * implementations. A platform is first initialized with the consent flag and told of later changes
 * through DataSharableChanged, and reports then reach it as one virtual call per kind of event.
 * The base keeps no platform or user id itself: derived classes supply both the public getters and
 * the protected setters. Nearly every operation is pure, so adding one obliges every concrete
 * platform to implement it.
 */
#pragma once

#include "sdk/core/ads/ad_info.h"
#include "sdk/core/audio_ads/audio_ad_info.h"
#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::Analytics {

// GetUserId turns these enumerators into text, so renaming one also changes the platform name that
// callers see.
enum class AnalyticPlatform { Facebook, Firebase, GameAnalytics, Ventrix, Dummy, AnalyticsCacher };
// The list must be kept in step with the enum by hand. An enumerator left out here still compiles,
// but has no description from which a name could be looked up.
BOOST_DESCRIBE_ENUM(AnalyticPlatform, Facebook, Firebase, GameAnalytics, Ventrix, Dummy, AnalyticsCacher)

enum class LevelStatus { Fail, Success, Start, Skip };
// The values follow from position: Fail is 0, Success 1, Start 2 and Skip 3. Inserting a status
// before the end shifts the later numbers, which matters wherever a status is stored or sent as a
// number.
BOOST_DESCRIBE_ENUM(LevelStatus, Fail, Success, Start, Skip)

/// The contract of an analytics service. A platform answers every report, if only by dropping it, so that one that
/// forgets a report does not build.
class AnalyticsPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<AnalyticsPlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    // The names under which the services know events and parameters

    static constexpr const char* LevelEventKey = "LevelEvent";
    // This key and the three below match the arguments of LogLevelEvent one to one: index, id,
    // status and time.
    static constexpr const char* LevelProgressIndexKey = "LevelProgressIndex";
    static constexpr const char* LevelIDKey = "LevelID";
    static constexpr const char* LevelStatusKey = "LevelStatus";
    static constexpr const char* LevelTimeKey = "LevelTime";

    // The text, not the constant's name, is what a service would know the event by. The constant
    // can be renamed freely, but a changed text starts a new event and separates its data from
    // what was collected before.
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
    // Differs from its neighbours: the constant has no Key ending, and its text leaves out "Ad".
    // Keep the text as it is rather than deriving it from the pattern.
    static constexpr const char* InterstitialMissedOpportunity = "InterstitialMissedOpportunity";
    static constexpr const char* InterstitialAdImpressionKey = "InterstitialAdImpression";

    static constexpr const char* RewardedAdLoadRequestedKey = "RewardedAdLoadRequested";
    static constexpr const char* RewardedAdLoadedKey = "RewardedAdLoaded";
    static constexpr const char* RewardedAdShownKey = "RewardedAdShown";
    static constexpr const char* RewardedAdShowFailedKey = "RewardedAdShowFailed";
    static constexpr const char* RewardedAdRewardEarnedKey = "RewardedAdRewardEarned";
    // Follows the interstitial missed opportunity in leaving out "Ad", so the two formats stay
    // parallel.
    static constexpr const char* RewardedMissedOpportunity = "RewardedMissedOpportunity";
    static constexpr const char* RewardedAdImpressionKey = "RewardedAdImpression";

    // This name and the four below mention no ad format, so the same parameter can be compared
    // between interstitial, rewarded and other ads. Which format is meant has to come from the
    // event itself.
    static constexpr const char* AdFailReasonParamName = "AdFailReason";
    static constexpr const char* AdOriginParamName = "AdOrigin";
    static constexpr const char* AdNetworkParamName = "Network";
    static constexpr const char* AdPlacementParamName = "Placement";
    static constexpr const char* AdRevenueParamName = "Revenue";

    static constexpr const char* NativeAdPlatformIdParamName = "NativeAdPlatformId";
    // The text is "NativeAdFail", without the "ed" of the constant's name. The next constant has a
    // different text and is meant for the reason, so the two must not be exchanged.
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
    // Easily confused with the next constant, since the names differ only in Name and Key. This
    // text is "AudioAdFailed", the other "AudioAdFailedMessage".
    static constexpr const char* AudioAdFailedParamName = "AudioAdFailed";
    static constexpr const char* AudioAdFailedParamKey = "AudioAdFailedMessage";

    /// The platform's name and its user id.
    std::pair<std::string, std::string> GetUserId() const { return {Engine::EnumName(PlatformID()), UserId()}; }

    // The operations in the contract's order, each setter beside what it sets.

    virtual AnalyticPlatform PlatformID() const = 0;

protected:
    // Protected, so outside code can read the id but only the platform and its derived classes can
    // change it. The storage behind the getter and this setter is up to the derived class.
    virtual void SetPlatformID(AnalyticPlatform platformID) = 0;

public:
    // Returns a copy, so a caller may keep the text after the platform changes its id.
    virtual std::string UserId() const = 0;

protected:
    /// The setter of `UserId`. `SetUserId` is the report that hands the service the player's id.
    virtual void AssignUserId(const std::string& userId) = 0;

public:
    // Returns nothing, so a caller cannot take the return as a sign that the service is ready. The
    // flag is the consent known at this moment; a later change comes through DataSharableChanged.
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    // The one operation with a body here. A platform that has nothing to do on pause or resume can
    // leave it out, and the unnamed parameter avoids an unused-parameter warning.
    virtual void OnApplicationPause(bool /*pause*/) {}

    // The manager passes this on whether or not the platform is ready, so an implementation must
    // cope with an id that arrives before its service has started.
    virtual void SetUserId(const std::string& userId) = 0;
    // The manager passes this on to ready platforms only, so unlike the user id it is not expected
    // before start-up is done. Values are text, and a number or time has to be formatted by the
    // caller.
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;

    virtual void LogGenericEvent(const std::string& key) = 0;
    // The parameters have no default here, although the manager's method has one. Default
    // arguments are chosen by the static type of the call, not by the override, so the manager
    // always supplies a list.
    virtual void LogGenericEventWithValue(const std::string& key, float value, const Parameters& parameters) = 0;
    virtual void LogGenericEventWithParams(const std::string& key, const Parameters& parameters) = 0;
    /// `parameters` may be no list at all, which some services tell from an empty one.
    virtual void LogLevelEvent(int levelProgressIndex, const std::string& levelID, LevelStatus status,
                               std::optional<float> time, const std::optional<Parameters>& parameters) = 0;

    // The banner reports run from request to load, show, click and impression. The first four
    // carry only the two ids; screen and ad details come with the impression.
    virtual void LogBannerAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogBannerAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogBannerAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogBannerAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogBannerAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                            const std::string& gameScreen, const Ads::AdInfo& adInfo) = 0;

    virtual void LogInterstitialAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogInterstitialAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogInterstitialAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    // The reason is an enum where a native ad failure brings free text, so a platform that sends
    // text must convert it. The origin and screen are included because a failed show has no AdInfo
    // to describe it.
    virtual void LogInterstitialAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                  const std::string& adOrigin, const std::string& gameScreen,
                                                  Ads::AdFailReason adFailReason) = 0;
    virtual void LogInterstitialAdClickedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogInterstitialMissedOpportunityEvent(const std::string& adPlatformID,
                                                       const std::string& adUnitID) = 0;
    virtual void LogInterstitialAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                  const std::string& adOrigin, const std::string& gameScreen,
                                                  const Ads::AdInfo& adInfo) = 0;
    // Has no platform or unit id, so an implementation can draw only on the origin, the screen and
    // what AdInfo holds. It must still be overridden, even if the override drops it.
    virtual void LogInterstitialAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                         const Ads::AdInfo& adInfo) = 0;

    virtual void LogRewardedAdLoadRequestedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogRewardedAdLoadedEvent(const std::string& adPlatformID, const std::string& adUnitID) = 0;
    virtual void LogRewardedAdShownEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                         const std::string& origin) = 0;
    virtual void LogRewardedAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                              const std::string& origin, const std::string& gameScreen,
                                              Ads::AdFailReason adFailReason) = 0;
    // Separate from the shown report: an ad can be shown without the reward being earned, so
    // neither may be derived from the other.
    virtual void LogRewardedAdRewardEarnedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                const std::string& origin) = 0;
    virtual void LogRewardedMissedOpportunityEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                                   const std::string& origin) = 0;
    // The order of arguments matches the interstitial impression, ids first, then origin, screen
    // and ad details. Code shared by the two formats can pass them on unchanged.
    virtual void LogRewardedAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                              const std::string& origin, const std::string& gameScreen,
                                              const Ads::AdInfo& adInfo) = 0;
    virtual void LogRewardedAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                     const Ads::AdInfo& adInfo) = 0;

    virtual void LogNativeAdImpressionEarned(const std::string& nativeAdPlatformId, const std::string& channelName) = 0;
    virtual void LogNativeAdPlaybackStarted(const std::string& nativeAdPlatformId, const std::string& channelName) = 0;
    // Only the platform id is given. The channel name comes with the impression and playback
    // reports, so a platform cannot attach it here.
    virtual void LogNativeAdReady(const std::string& nativeAdPlatformId) = 0;
    virtual void LogNativeAdFailed(const std::string& nativeAdPlatformId, const std::string& message) = 0;

    // An empty duplicateReceipt means unknown and is not the same as false. Test it before
    // reading, because dereferencing an empty optional is undefined behaviour.
    virtual void LogPurchaseEvent(const std::string& productName, const std::string& productId,
                                  const std::string& productType, const std::string& receiptInfo, double price,
                                  const std::string& localCurrency, double localPrice, const std::string& gameScreen,
                                  std::optional<bool> duplicateReceipt) = 0;

    // No AdInfo is passed, since no ad was played. The reason is free text here, while a failed
    // playback gives an enum result.
    virtual void LogAudioAdMissedOpportunityEvent(const std::string& origin, const std::string& gameScreen,
                                                  AdType adType, const std::string& network,
                                                  const std::string& placementId, const std::string& reason) = 0;
    // Success is told by the method itself and not by an argument, so an implementation that
    // shares code with the failure report must add the outcome itself.
    virtual void LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen, AdType adType,
                                            const std::string& network, const std::string& placementId,
                                            const AudioAds::AudioAdInfo& adInfo) = 0;
    // The result stands before the ad details, so the argument list is that of the success report
    // with one value inserted.
    virtual void LogAudioAdCompletedFail(const std::string& origin, const std::string& gameScreen, AdType adType,
                                         const std::string& network, const std::string& placementId,
                                         AudioAds::AudioAdPlaybackResult result,
                                         const AudioAds::AudioAdInfo& adInfo) = 0;
};

} // namespace Tovarin::MarketingSDK::Core::Analytics
