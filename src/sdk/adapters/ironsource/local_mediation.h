#pragma once

#include "sdk/adapters/common/services_config.h"
#include "sdk/adapters/ironsource/ironsource_sdk.h"
#include "sdk/adapters/ironsource/placeholder_ad_views.h"

namespace Tovarin::MarketingSDK::Ad::Ironsource {

/// Stands in for the mediation service and its ad-quality module. Its ads are placeholder cards that stop game time,
/// one at a time, and each reports an impression with the configured revenue.
class LocalMediation : public MediationAgent, public IronSourceAdQuality {
public:
    LocalMediation(Adapters::ServicesConfig::Mediation config, PlaceholderAdViews views)
        : _config(config), _views(std::move(views)) {}

    void init(const std::string& appKey, const Core::StringList& adUnits) override;

    // Placeholders are the same for everybody, and need no network.
    void setConsent(bool) override {}
    void setUserId(const std::string&) override {}
    void setSegment(const Core::StringMap&) override {}
    void SetPauseGame(bool) override {}
    void setManualLoadRewardedVideo(bool) override {}
    void shouldTrackNetworkState(bool) override {}
    void onApplicationPause(bool) override {}
    void setAdaptersDebug(bool) override {}
    void validateIntegration() override {}
    void launchTestSuite() override;

    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;

    void loadInterstitial() override;
    bool isInterstitialReady() const override { return _isInterstitialReady; }
    void showInterstitial() override;

    void loadRewardedVideo() override;
    void showRewardedVideo() override;

    void Initialize(const std::string& appKey, const Config& config) override;
    void SendCustomMediationRevenue(const CustomMediationRevenue&) override {}

private:
    using AdUnit = Adapters::ServicesConfig::AdUnit;

    /// Ends in `onLoaded` or in `onFailed`.
    static void Load(const AdUnit& unit, bool hasView, std::function<void()> onLoaded, const ErrorEvent& onFailed);

    /// Opens a full-screen ad now, or when the one that is open has closed.
    void TakeScreen(std::function<void()> open);
    void ReleaseScreen(const Engine::Event<>& onClosed);

    void ReportImpression(const std::string& adUnit, const AdUnit& unit, const std::string& auctionId);

    Adapters::ServicesConfig::Mediation _config;
    PlaceholderAdViews _views;
    Engine::Ref<Core::UI::DummyBannerAd> _banner;
    Engine::Ref<Core::UI::DummyInterstitialAd> _interstitial;
    Engine::Ref<Core::UI::RewardCountdown> _rewarded;

    std::function<void()> _waitingAd;
    std::string _rewardedAuctionId;
    double _lifetimeRevenue = 0.0;
    bool _isScreenTaken = false;
    bool _isBannerLoaded = false;
    bool _isInterstitialReady = false;
};

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
