#pragma once

#include "engine/core/math.h"
#include "sdk/adapters/ironsource/ironsource_sdk.h"
#include "sdk/core/ads/ad_platform_base.h"

namespace Tovarin::MarketingSDK::Ad::Ironsource {

/// Ads from the ironSource mediation service, with a single unit for each kind of ad. It passes the service's
/// events on to the ad manager, and reports every interstitial and rewarded impression to our back end.
class IronSourceAdPlatform : public Core::Ads::AdPlatformBase, public AdQualityInitCallback {
public:
    static constexpr const char* BannerAdUnitID = AdUnits::Banner;
    static constexpr const char* InterstitialAdUnitID = AdUnits::Interstitial;
    static constexpr const char* RewardedAdUnitID = AdUnits::RewardedVideo;
    /// In pixels of a screen with 160 to the inch.
    static constexpr Engine::Vec2 BannerPhoneSize{320.0F, 50.0F};
    static constexpr Engine::Vec2 BannerTabletSize{728.0F, 90.0F};

    IronSourceAdPlatform(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings,
                         std::shared_ptr<MediationAgent> agent, std::shared_ptr<IronSourceAdQuality> adQuality);

    std::string PlatformID() const override { return _platformID; }
    bool IsAdQualityInitialized() const override { return _isAdQualityInitialized; }
    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool dataSharable) override;
    void SetUserId(const std::string& userId) override;
    void SetSegment(const Core::StringMap& values) override;
    void OnApplicationPause(bool pause) override { _agent->onApplicationPause(pause); }
    void ShowDebugger() override;

    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() const override;

    void LoadInterstitial() override;
    bool IsInterstitialAvailable() const override { return _agent->isInterstitialReady(); }
    void ShowInterstitial() override;

    void LoadRewarded() override;
    bool IsRewardedAvailable() const override { return _rewardedReady; }
    void ShowRewarded() override;

    void adQualitySdkInitSuccess() override;
    void adQualitySdkInitFailed(const std::string& errorName, const std::string& message) override;

    // The impression report to our back end.

    /// Tries up to three times, a minute of game time apart. A report that never gets through is lost.
    static Engine::Routine SendImpressionToServer(Core::Ads::AdInfo adInfo);
    /// One attempt at that report.
    static void CallService(const Core::Ads::AdInfo& adInfo, std::function<void(bool isSuccess)> onComplete);
    /// "android", "ios" or "editor".
    static std::string GetPlatform();
    /// Now, in Unix seconds.
    static std::string GetTimestamp();

protected:
    void SetPlatformID(const std::string& platformID) override { _platformID = platformID; }
    void SetIsAdQualityInitialized(bool isAdQualityInitialized) override {
        _isAdQualityInitialized = isAdQualityInitialized;
    }

private:
    Ironsource::BannerPosition GetBannerPosition() const;

    void ListenToBanners();
    void ListenToInterstitials();
    void ListenToRewardedVideos();
    void OnSdkInitializationCompletedEvent();
    void OnImpressionDataReadyEvent(const std::optional<ImpressionData>& data);
    void OnImpressionSuccessEvent(const ImpressionData& data);

    std::string _platformID = "IronSource";
    bool _isAdQualityInitialized = false;
    std::shared_ptr<MediationAgent> _agent;
    std::shared_ptr<IronSourceAdQuality> _adQuality;
    std::string _ironSourceAppKey;
    Ironsource::BannerPosition _bannerPosition;
    std::string _userId;
    bool _rewardedReady = false;
    bool _dataSharable = false;
};

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
