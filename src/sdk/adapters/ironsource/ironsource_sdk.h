/*
 * Splits each ad operation into a call that returns nothing and events that tell how it went. A
 * caller subscribes to the agent's events, calls init, loads a unit, and shows it once its loaded
 * or ready event has come. Failures arrive as a MediationError, while impressions have an event of
 * their own, apart from the show events. The ad-quality module is started separately, with a
 * Config, and answers through a callback object instead of events.
 */
#pragma once

#include "engine/core/event.h"
#include "sdk/core/common_types.h"

/// What the ad adapter expects of the mediation service and of its ad-quality module. Events come on the main thread.
namespace Tovarin::MarketingSDK::Ad::Ironsource {

namespace AdUnits {
inline constexpr const char* Banner = "banner";
inline constexpr const char* Interstitial = "interstitial";
inline constexpr const char* RewardedVideo = "rewardedvideo";
} // namespace AdUnits

enum class BannerPosition { TOP = 1, BOTTOM = 2 };
enum class BannerSize { Standard };

struct MediationError {
    int code = 0;
    std::string description;

    // Code 1 with the text "No ads to show" reads "1 : No ads to show".
    std::string ToString() const { return std::to_string(code) + " : " + description; }
};

// The revenue figures are optional so that an unknown amount differs from 0.0. Code that builds
// this with designated initialisers must name the fields in the order given here, so moving one
// can break the build.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string placement;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
    std::optional<int> conversionValue;
    std::string allData;
};

/// The mediation service. Every show ends in either its closed or its show-failed event.
class MediationAgent : public Engine::Tracked {
public:
    using ErrorEvent = Engine::Event<const MediationError&>;
    using AuctionEvent = Engine::Event<const std::string& /*auctionId*/>;

    Engine::Event<const std::optional<ImpressionData>&> OnImpressionDataReady;
    // A failed start has no event of its own: it shows only as the absence of this one.
    Engine::Event<> OnSdkInitializationCompleted;

    // Banners have no show-failed event, so a displayBanner that shows nothing can pass in
    // silence, as it does in LocalMediation.
    Engine::Event<> OnBannerAdLoaded;
    ErrorEvent OnBannerAdLoadFailed;
    Engine::Event<> OnBannerAdClicked;
    Engine::Event<> OnBannerAdScreenPresented;
    Engine::Event<> OnBannerAdScreenDismissed;
    Engine::Event<> OnBannerAdLeftApplication;

    Engine::Event<> OnInterstitialAdReady;
    ErrorEvent OnInterstitialAdLoadFailed;
    Engine::Event<> OnInterstitialAdShowSucceeded;
    ErrorEvent OnInterstitialAdShowFailed;
    Engine::Event<> OnInterstitialAdClicked;
    Engine::Event<> OnInterstitialAdOpened;
    Engine::Event<> OnInterstitialAdClosed;

    AuctionEvent OnRewardedVideoAdReady;
    ErrorEvent OnRewardedVideoLoadFailed;
    AuctionEvent OnRewardedVideoAdOpened;
    // Carries no auction id, unlike the opened and rewarded events, so a listener that needs the
    // id here must have kept it from one of those.
    Engine::Event<> OnRewardedVideoAdClosed;
    Engine::Event<const MediationError&, const std::string& /*auctionId*/> OnRewardedVideoAdShowFailed;
    AuctionEvent OnRewardedVideoAdRewarded;
    AuctionEvent OnRewardedVideoAdClicked;

    virtual void init(const std::string& appKey, const Core::StringList& adUnits) = 0;
    virtual void setConsent(bool consent) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    virtual void setSegment(const Core::StringMap& customValues) = 0;
    virtual void SetPauseGame(bool pausesGame) = 0;
    virtual void setManualLoadRewardedVideo(bool isManual) = 0;
    virtual void shouldTrackNetworkState(bool tracks) = 0;
    virtual void onApplicationPause(bool isPaused) = 0;

    virtual void setAdaptersDebug(bool isDebug) = 0;
    virtual void validateIntegration() = 0;
    virtual void launchTestSuite() = 0;

    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    // Rewarded videos have no counterpart to isInterstitialReady, so a caller that wants to know
    // whether one is ready must remember OnRewardedVideoAdReady itself.
    virtual void loadRewardedVideo() = 0;
    virtual void showRewardedVideo() = 0;
};

/// Hears how the start of the ad-quality module went.
class AdQualityInitCallback {
public:
    virtual ~AdQualityInitCallback() = default;

    virtual void adQualitySdkInitSuccess() = 0;
    virtual void adQualitySdkInitFailed(const std::string& errorName, const std::string& message) = 0;
};

/// The module that watches over the quality of the ads.
class IronSourceAdQuality {
public:
    enum class LogLevel { NONE, ERROR, WARNING, INFO, DEBUG };
    enum class AdType { INTERSTITIAL = 1, BANNER = 6, REWARDED = 10 };
    enum class MediationNetwork { SELF_MEDIATED = 6 };

    struct Config {
        /// Must outlive the module's start.
        AdQualityInitCallback* initCallback = nullptr;
        bool testMode = false;
        LogLevel logLevel = LogLevel::INFO;
        std::string userId;
    };

    // The ad type defaults to BANNER, so a caller reporting another kind must set it, or the
    // revenue is put down to banners.
    struct CustomMediationRevenue {
        MediationNetwork mediationNetwork = MediationNetwork::SELF_MEDIATED;
        AdType adType = AdType::BANNER;
        double revenue = 0.0;
        std::string placement;
    };

    virtual ~IronSourceAdQuality() = default;

    virtual void Initialize(const std::string& appKey, const Config& config) = 0;
    virtual void SendCustomMediationRevenue(const CustomMediationRevenue& revenue) = 0;
};

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
