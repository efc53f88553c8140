/*
 * Plugs Ventrix into the SDK's common analytics interface by overriding the reports of its
 * platform base class. The overrides fall into two groups: those defined in the source file, which
 * pass their report on, and those with an empty body, which swallow it. The object keeps no queue
 * and no consent flag, just a platform id and a user id, so each report is dealt with inside its
 * own call. The message type at the top is the payload of the logs for completed ads.
 */
#pragma once

#include "sdk/core/analytics/analytics_platform_base.h"
#include "sdk/core/ventrix/records/log_records.h"

namespace Tovarin::Ventrix::Events::Data {

/// An ad was shown to its end.
struct AdImpressionReadyMessageData : Sdk::Ventrix::Events::Data::MessageData {
    // Must be spelled out, since the constructor below removes the implicit one. It leaves the
    // strings empty, the price at 0 and the ad type at the enumerator whose value is 0.
    AdImpressionReadyMessageData() = default;
    AdImpressionReadyMessageData(std::string adName, Sdk::AdType adType, double cpm, std::string cpmCurrency,
                                 std::string network, std::string placementId, std::string screenName);

    // `SendAdSuccess` fills this with the origin in snake case, or with "default" when that is
    // empty.
    std::string AdName;
    // The member has the name of its type, so the type is written with its namespace to keep the
    // two apart.
    Sdk::AdType AdType{};
    // The struct does not check this itself; values below 0 are raised to 0 by the helper that
    // builds the message.
    double Cpm = 0.0;
    std::string CpmCurrency;
    std::string Network;
    std::string PlacementId;
    std::string ScreenName;

private:
    // Private, so it is reached as a virtual function through the base class and not by a call on
    // this type.
    void MapFields(Sdk::Ventrix::Events::Data::RecordFields& fields) override;
};

} // namespace Tovarin::Ventrix::Events::Data

namespace Tovarin::MarketingSDK::Production::Analytics {

/// Ventrix as one of the SDK's analytics services. Of all the reports it takes those of levels, purchases, and ads that
/// were seen, failed or missed.
class VentrixAnalyticsPlatform : public Sdk::Analytics::AnalyticsPlatformBase {
public:
    VentrixAnalyticsPlatform(const Engine::Ref<Engine::Component>& monoHandler, Sdk::Settings& settings);

    // Answers `Ventrix` until `SetPlatformID` puts something else in its place.
    Sdk::Analytics::AnalyticPlatform PlatformID() const override { return _platformId; }
    // Returns the copy held here and does not ask `UserUtils` again, so a changed id shows only
    // after `AssignUserId`.
    std::string UserId() const override { return _userId; }

    // Reports the end of initialization within the same call, because this class has nothing of
    // its own to start. The flag is not looked at.
    void Initialize(bool /*dataSharable*/) override { InitializeFinished(); }
    // Since the flag is not stored, a change of it has no effect on which reports this class
    // passes on.
    void DataSharableChanged(bool /*dataSharable*/) override {}

    // `parameters` is accepted to fit the interface but goes no further; index, id, status and
    // time do.
    void LogLevelEvent(int levelProgressIndex, const std::string& levelID, Sdk::Analytics::LevelStatus status,
                       std::optional<float> time, const std::optional<Sdk::Parameters>& parameters) override;
    // The platform id and the ad unit id are ignored, here and in the interstitial and rewarded
    // overrides that take them.
    void LogBannerAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                    const std::string& gameScreen, const Sdk::Ads::AdInfo& adInfo) override;
    void LogInterstitialAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& origin, const std::string& gameScreen,
                                          Sdk::Ads::AdFailReason adFailReason) override;
    void LogInterstitialAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                          const std::string& origin, const std::string& gameScreen,
                                          const Sdk::Ads::AdInfo& adInfo) override;
    // The success reports carry no platform or unit id. Each gives a log record, while the
    // impression report before it gives an impression event.
    void LogInterstitialAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                                 const Sdk::Ads::AdInfo& adInfo) override;
    void LogRewardedAdShowFailedEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      Sdk::Ads::AdFailReason adFailReason) override;
    void LogRewardedAdImpressionEvent(const std::string& adPlatformID, const std::string& adUnitID,
                                      const std::string& origin, const std::string& gameScreen,
                                      const Sdk::Ads::AdInfo& adInfo) override;
    void LogRewardedAdImpressionSuccessEvent(const std::string& origin, const std::string& gameScreen,
                                             const Sdk::Ads::AdInfo& adInfo) override;
    // An empty `duplicateReceipt` means that nothing is known about the receipt, which differs
    // from false.
    void LogPurchaseEvent(const std::string& productName, const std::string& productId, const std::string& productType,
                          const std::string& receiptInfo, double price, const std::string& localCurrency,
                          double localPrice, const std::string& gameScreen,
                          std::optional<bool> duplicateReceipt) override;
    // The ad type is a parameter in the audio reports, whereas interstitial and rewarded ads have
    // a method for each type.
    void LogAudioAdMissedOpportunityEvent(const std::string& origin, const std::string& gameScreen, Sdk::AdType adType,
                                          const std::string& network, const std::string& placementId,
                                          const std::string& reason) override;
    void LogAudioAdCompletedSuccess(const std::string& origin, const std::string& gameScreen, Sdk::AdType adType,
                                    const std::string& network, const std::string& placementId,
                                    const Sdk::AudioAds::AudioAdInfo& adInfo) override;
    // Takes the full ad info like the success report, but only origin, ad type and result are
    // used.
    void LogAudioAdCompletedFail(const std::string& origin, const std::string& gameScreen, Sdk::AdType adType,
                                 const std::string& network, const std::string& placementId,
                                 Sdk::AudioAds::AudioAdPlaybackResult result,
                                 const Sdk::AudioAds::AudioAdInfo& adInfo) override;

    // Ventrix takes none of these.
    void SetUserId(const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogGenericEvent(const std::string&) override {}
    // The value and the parameters are lost together with the event, so a generic event logged
    // through the SDK leaves nothing in Ventrix.
    void LogGenericEventWithValue(const std::string&, float, const Sdk::Parameters&) override {}
    void LogGenericEventWithParams(const std::string&, const Sdk::Parameters&) override {}
    // Of a banner's life only the impression is passed on; its request, load, display and click
    // end here.
    void LogBannerAdLoadRequestedEvent(const std::string&, const std::string&) override {}
    void LogBannerAdLoadedEvent(const std::string&, const std::string&) override {}
    void LogBannerAdShownEvent(const std::string&, const std::string&) override {}
    void LogBannerAdClickedEvent(const std::string&, const std::string&) override {}
    void LogInterstitialAdLoadRequestedEvent(const std::string&, const std::string&) override {}
    void LogInterstitialAdLoadedEvent(const std::string&, const std::string&) override {}
    void LogInterstitialAdShownEvent(const std::string&, const std::string&) override {}
    void LogInterstitialAdClickedEvent(const std::string&, const std::string&) override {}
    // Missed interstitial and rewarded ads are dropped, while missed audio ads are sent.
    void LogInterstitialMissedOpportunityEvent(const std::string&, const std::string&) override {}
    void LogRewardedAdLoadRequestedEvent(const std::string&, const std::string&) override {}
    void LogRewardedAdLoadedEvent(const std::string&, const std::string&) override {}
    void LogRewardedAdShownEvent(const std::string&, const std::string&, const std::string&) override {}
    // The reward itself is not told. What Ventrix learns of a rewarded ad is its impression, its
    // success or its failure.
    void LogRewardedAdRewardEarnedEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogRewardedMissedOpportunityEvent(const std::string&, const std::string&, const std::string&) override {}
    // None of the four native ad reports is passed on, not even the failure.
    void LogNativeAdImpressionEarned(const std::string&, const std::string&) override {}
    void LogNativeAdPlaybackStarted(const std::string&, const std::string&) override {}
    void LogNativeAdReady(const std::string&) override {}
    void LogNativeAdFailed(const std::string&, const std::string&) override {}

protected:
    // Changes only the id that `PlatformID` answers; the reports go to Ventrix whatever it is.
    void SetPlatformID(Sdk::Analytics::AnalyticPlatform platformId) override { _platformId = platformId; }
    /// Changes what `UserId` answers, which `SetUserId` does not.
    void AssignUserId(const std::string& userId) override { _userId = userId; }

private:
    Sdk::Analytics::AnalyticPlatform _platformId = Sdk::Analytics::AnalyticPlatform::Ventrix;
    // Set from `UserUtils::UserId()` in the constructor. The `Log` methods do not read it, so
    // replacing it changes no event that they send.
    std::string _userId;
};

} // namespace Tovarin::MarketingSDK::Production::Analytics
