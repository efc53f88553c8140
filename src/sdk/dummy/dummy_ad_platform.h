/*
 * Stands in for an ad service by reporting success from inside the load call itself. Interstitial
 * and rewarded ads count as available whether or not a load came first, so showing one needs no
 * earlier load. The platform id and the ad quality flag are plain stored values that the protected
 * setters replace.
 */
#pragma once

#include "sdk/core/ads/ad_platform_base.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Dummy::Ads {

/// Ads without a service. They are always available; with the setting ShowDummyAds they are placeholder views, and
/// otherwise they finish at once, with the reward granted.
class DummyAdPlatform : public Core::Ads::AdPlatformBase {
public:
    static constexpr const char* BannerAdUnitID = "DummyBanner";
    static constexpr const char* InterstitialAdUnitID = "DummyInterstitial";
    static constexpr const char* RewardedAdUnitID = "DummyRewarded";
    /// In pixels of a screen with 160 to the inch.
    static constexpr Engine::Vec2 BannerPhoneSize{320.0F, 50.0F};
    // Same unit as the phone size: on a screen with 320 to the inch, the height of 90 covers 180
    // physical pixels.
    static constexpr Engine::Vec2 BannerTabletSize{728.0F, 90.0F};

    using AdPlatformBase::AdPlatformBase;

    std::string PlatformID() const override { return _platformID; }
    bool IsAdQualityInitialized() const override { return _isAdQualityInitialized; }
    void Initialize(bool dataSharable) override;
    void DataSharableChanged(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetSegment(const Core::StringMap&) override {}

    // Unlike the other two loads, this one makes no finished report.
    void LoadBanner() override {}
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() const override;

    // The report is made before this call returns, so a caller must have its own state ready
    // before it asks for the load.
    void LoadInterstitial() override { InterstitialLoadFinished(InterstitialAdUnitID, true); }
    bool IsInterstitialAvailable() const override { return true; }
    void ShowInterstitial() override;

    void LoadRewarded() override { RewardedLoadFinished(RewardedAdUnitID, true); }
    bool IsRewardedAvailable() const override { return true; }
    void ShowRewarded() override;

protected:
    void SetPlatformID(const std::string& platformID) override { _platformID = platformID; }
    void SetIsAdQualityInitialized(bool isAdQualityInitialized) override {
        _isAdQualityInitialized = isAdQualityInitialized;
    }

private:
    std::string _platformID = "Dummy";
    bool _isAdQualityInitialized = false;
    Engine::Ref<Core::UI::DummyBannerAd> _banner;
    Engine::Ref<Core::UI::DummyInterstitialAd> _interstitial;
    Engine::Ref<Core::UI::DummyRewardedAd> _rewarded;
};

} // namespace Tovarin::MarketingSDK::Dummy::Ads
