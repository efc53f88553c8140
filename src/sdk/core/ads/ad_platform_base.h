/*
 * Defines what an ad service has to implement and how it reports back. Control goes in through the
 * virtual load, show and hide operations; results come out through the protected helpers, which a
 * derived class calls and which raise the public events that AdManager listens to. Banners and
 * interstitials keep no state here, but a rewarded show has two flags: RewardedShowStarted sets
 * them up, RewardEarned marks the reward, and RewardedShowFinished clears both and raises the
 * close. A derived class has to call these in that order for the flags to be right.
 */
#pragma once

#include "sdk/core/ads/ad_info.h"
#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::Ads {

/// The contract of an ad service. Every show must end in exactly one report, a missed opportunity or a finished show,
/// because that is where the game's callback is called.
class AdPlatformBase : public AnnouncingPlatformBase {
public:
    using Factory = PlatformFactory<AdPlatformBase>;
    using AnnouncingPlatformBase::AnnouncingPlatformBase;

    /// Where the banner stands; the settings choose it.
    enum class BannerPosition {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    // Describes the values for reflection. A value added to the enum has to be added to this list
    // as well, or code that looks values up by their description will not find it.
    BOOST_DESCRIBE_NESTED_ENUM(BannerPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight,
                               BottomLeft, BottomCenter, BottomRight)

    Engine::Event<const std::string& /*adUnitId*/> OnBannerLoadRequest;
    // One event serves both outcomes of a load; false means that it failed.
    Engine::Event<const std::string& /*adUnitId*/, bool /*success*/> OnBannerLoaded;
    Engine::Event<const std::string& /*adUnitId*/> OnBannerShowed;
    Engine::Event<const std::string& /*adUnitId*/> OnBannerClicked;
    Engine::Event<const std::string& /*adUnitId*/, const AdInfo& /*adInfo*/> OnBannerImpression;

    Engine::Event<const std::string& /*adUnitId*/> OnInterstitialLoadRequest;
    Engine::Event<const std::string& /*adUnitId*/, bool /*success*/> OnInterstitialLoaded;
    Engine::Event<const std::string& /*adUnitId*/> OnInterstitialMissedOpportunity;
    Engine::Event<const std::string& /*adUnitId*/> OnInterstitialShowed;
    Engine::Event<const std::string& /*adUnitId*/> OnInterstitialClicked;
    // One of the two ways a requested show can end; the other is OnInterstitialMissedOpportunity.
    // Raising both for one request would report its end twice.
    Engine::Event<const std::string& /*adUnitId*/, bool /*success*/> OnInterstitialClosed;
    Engine::Event<const std::string& /*adUnitId*/, const AdInfo& /*adInfo*/> OnInterstitialImpression;
    Engine::Event<const AdInfo& /*adInfo*/> OnInterstitialImpressionSuccess;

    Engine::Event<const std::string& /*adUnitId*/> OnRewardedLoadRequest;
    Engine::Event<const std::string& /*adUnitId*/, bool /*success*/> OnRewardedLoaded;
    Engine::Event<const std::string& /*adUnitId*/> OnRewardedMissedOpportunity;
    Engine::Event<const std::string& /*adUnitId*/> OnRewardedShowed;
    Engine::Event<const std::string& /*adUnitId*/> OnRewardedClicked;
    // The two flags answer different questions: an ad that was shown properly but closed before
    // the reward gives success true and rewardEarned false.
    Engine::Event<const std::string& /*adUnitId*/, bool /*success*/, bool /*rewardEarned*/> OnRewardedClosed;
    Engine::Event<const std::string& /*adUnitId*/, const AdInfo& /*adInfo*/> OnRewardedImpression;
    Engine::Event<const AdInfo& /*adInfo*/> OnRewardedImpressionSuccess;

    // True from RewardedShowStarted until RewardedShowFinished, and already false while the
    // listeners of OnRewardedClosed run.
    bool IsRewardedActive() const { return _isRewardedActive; }

    // The operations in the contract's order, each setter beside what it sets.

    virtual std::string PlatformID() const = 0;

protected:
    // Protected, so that everyone can read the id but only the platform itself sets it.
    virtual void SetPlatformID(const std::string& platformID) = 0;

public:
    /// Whether the service that watches the ads' quality has started.
    virtual bool IsAdQualityInitialized() const = 0;

protected:
    virtual void SetIsAdQualityInitialized(bool isAdQualityInitialized) = 0;

public:
    virtual void Initialize(bool dataSharable) = 0;
    virtual void DataSharableChanged(bool dataSharable) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // These hooks have empty bodies, unlike the pure operations around them, so a service that has
    // no use for them need not override them.
    virtual void OnApplicationPause(bool /*pause*/) {}
    virtual void OnGUI() {}
    virtual void ShowDebugger() {}

    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// In pixels.
    virtual float GetBannerHeight() const = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowRewarded() = 0;

    virtual void SetSegment(const StringMap& values) = 0;

protected:
    void BannerLoadRequested(const std::string& adUnitId) { OnBannerLoadRequest.Raise(adUnitId); }
    void BannerLoadFinished(const std::string& adUnitId, bool success) { OnBannerLoaded.Raise(adUnitId, success); }
    void BannerShowed(const std::string& adUnitId) { OnBannerShowed.Raise(adUnitId); }
    void BannerClicked(const std::string& adUnitId) { OnBannerClicked.Raise(adUnitId); }
    void BannerImpression(const std::string& adUnitId, const AdInfo& adInfo) {
        OnBannerImpression.Raise(adUnitId, adInfo);
    }

    void InterstitialLoadRequested(const std::string& adUnitId) { OnInterstitialLoadRequest.Raise(adUnitId); }
    void InterstitialLoadFinished(const std::string& adUnitId, bool success) {
        OnInterstitialLoaded.Raise(adUnitId, success);
    }
    void InterstitialMissedOpportunity(const std::string& adUnitId) { OnInterstitialMissedOpportunity.Raise(adUnitId); }
    void InterstitialShowed(const std::string& adUnitId) { OnInterstitialShowed.Raise(adUnitId); }
    void InterstitialClicked(const std::string& adUnitId) { OnInterstitialClicked.Raise(adUnitId); }
    void InterstitialShowFinished(const std::string& adUnitId, bool success) {
        OnInterstitialClosed.Raise(adUnitId, success);
    }
    void InterstitialImpression(const std::string& adUnitId, const AdInfo& adInfo) {
        OnInterstitialImpression.Raise(adUnitId, adInfo);
    }
    void InterstitialImpressionSuccess(const AdInfo& adInfo) { OnInterstitialImpressionSuccess.Raise(adInfo); }

    void RewardedLoadRequested(const std::string& adUnitId) { OnRewardedLoadRequest.Raise(adUnitId); }
    void RewardedLoadFinished(const std::string& adUnitId, bool success) { OnRewardedLoaded.Raise(adUnitId, success); }
    // Leaves the rewarded flags as they are, so it suits a request that never got as far as
    // RewardedShowStarted.
    void RewardedMissedOpportunity(const std::string& adUnitId) { OnRewardedMissedOpportunity.Raise(adUnitId); }
    void RewardedShowed(const std::string& adUnitId) { OnRewardedShowed.Raise(adUnitId); }
    void RewardedClicked(const std::string& adUnitId) { OnRewardedClicked.Raise(adUnitId); }
    void RewardedImpression(const std::string& adUnitId, const AdInfo& adInfo) {
        OnRewardedImpression.Raise(adUnitId, adInfo);
    }
    void RewardedImpressionSuccess(const AdInfo& adInfo) { OnRewardedImpressionSuccess.Raise(adInfo); }
    // Wipes the reward mark of the show before. Called after RewardEarned, it would lose the
    // reward of the current show.
    void RewardedShowStarted();
    // Sets the mark and raises nothing; listeners learn of the reward from the argument of
    // RewardedShowFinished.
    void RewardEarned() { _isRewardEarned = true; }
    // Passes rewardEarned on as given and does not read the flag. RewardedShowFinished(id, true,
    // IsRewardEarned()) works, because the argument is evaluated before the body clears the flag;
    // IsRewardEarned() asked afterwards gives false.
    void RewardedShowFinished(const std::string& adUnitId, bool success, bool rewardEarned);

    bool IsRewardEarned() const { return _isRewardEarned; }
    static bool IsTablet();

private:
    bool _isRewardedActive = false;
    bool _isRewardEarned = false;
};

} // namespace Tovarin::MarketingSDK::Core::Ads
