#pragma once

#include "engine/platform/stored_counters.h"
#include "sdk/core/ads/ad_platform_base.h"
#include "sdk/core/ads/interstitial_cooldown_timer.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::Ads {

/// The game's one way to banner, interstitial and rewarded ads. It keeps the interstitial switch and cooldown, retries
/// failed loads, counts impressions, and raises the platform's reports again with the ad's origin and screen.
///
/// The callback of a show is called exactly once, whether or not an ad appears.
class AdManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.Ads.DummyAdPlatform";
    static constexpr const char* InterstitialCountPrefKey = "InterstitialCount";
    static constexpr const char* RewardedCountPrefKey = "RewardedCount";
    static constexpr const char* BannerCountPrefKey = "BannerCount";
    /// The stored impression counts.
    static constexpr Engine::Range::Of Ranges[] = {{InterstitialCountPrefKey, 0, Engine::StoredCounters::Most},
                                                   {RewardedCountPrefKey, 0, Engine::StoredCounters::Most},
                                                   {BannerCountPrefKey, 0, Engine::StoredCounters::Most}};

    /// Platform id and ad unit, then whatever else the event has.
    template <class... More>
    using UnitEvent = Engine::Event<const std::string&, const std::string&, More...>;
    /// Platform id, ad unit and game screen.
    template <class... More>
    using BannerEvent = UnitEvent<const std::string&, More...>;
    /// Platform id, ad unit, origin and game screen.
    template <class... More>
    using ShowEvent = UnitEvent<const std::string&, const std::string&, More...>;
    using SuccessEvent = Engine::Event<const std::string& /*origin*/, const std::string& /*gameScreen*/, const AdInfo&>;

    UnitEvent<> OnBannerLoadRequested;
    UnitEvent<> OnBannerLoaded;
    /// Never raised.
    BannerEvent<> OnBannerLoadFailed;
    BannerEvent<> OnBannerShowed;
    BannerEvent<> OnBannerClicked;
    BannerEvent<const AdInfo&> OnBannerImpression;
    Engine::Event<int> OnBannerCountIncrease;

    UnitEvent<> OnInterstitialLoadRequested;
    UnitEvent<> OnInterstitialLoaded;
    ShowEvent<> OnInterstitialShowed;
    ShowEvent<AdFailReason> OnInterstitialShowFailed;
    ShowEvent<> OnInterstitialClicked;
    ShowEvent<const AdInfo&> OnInterstitialImpression;
    SuccessEvent OnInterstitialImpressionSuccess;
    Engine::Event<int> OnInterstitialCountIncrease;

    UnitEvent<> OnRewardedLoadRequested;
    UnitEvent<> OnRewardedLoaded;
    ShowEvent<> OnRewardedShowed;
    ShowEvent<AdFailReason> OnRewardedShowFailed;
    ShowEvent<> OnRewardedClicked;
    ShowEvent<> OnRewardedRewardEarned;
    ShowEvent<const AdInfo&> OnRewardedImpression;
    SuccessEvent OnRewardedImpressionSuccess;
    Engine::Event<int> OnRewardedCountIncrease;

    AdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    void OnApplicationPause(bool pause) override { _platform->OnApplicationPause(pause); }
    void OnGUI() override { _platform->OnGUI(); }

    std::string PlatformId() const { return _platform->PlatformID(); }
    bool IsDummy() const { return _platform->TypeName() == DummyPlatformTypeName; }
    bool IsInitialized() const { return _platform->IsInitialized(); }
    bool IsAdQualityInitialized() const { return _platform->IsAdQualityInitialized(); }
    void SetUserId(const std::string& userId) { _platform->SetUserId(userId); }
    void SetSegment(const StringMap& values) { _platform->SetSegment(values); }
    void ShowDebugger() { _platform->ShowDebugger(); }

    // Banners

    bool BannerEnabled() const { return _bannerEnabled; }
    void EnableBanner();
    void DisableBanner();
    void ShowBanner(const std::string& gameScreen = {});
    void HideBanner();
    float GetBannerHeight() const { return _platform->GetBannerHeight(); }

    // Interstitials

    bool InterstitialEnabled() const { return _interstitialEnabled; }
    void EnableInterstitial();
    void DisableInterstitial() { _interstitialEnabled = false; }
    bool IsInterstitialAvailable() const;
    /// Calls back without an ad while interstitials are off or cooling down, or one is on screen.
    void ShowInterstitial(std::function<void()> completeCallback = {}, const std::string& adOrigin = {},
                          const std::string& gameScreen = {});

    float InterstitialCooldown() const { return _cooldown.Duration(); }
    float InterstitialCooldownLeft() const { return _cooldown.SecondsLeft(); }
    void SetInterstitialCooldown(float seconds) { _cooldown.SetDuration(seconds); }
    void ResetInterstitialCooldown() { _cooldown.Restart(); }

    // Rewarded ads

    bool IsRewardedAvailable() const { return _platform->IsRewardedAvailable(); }
    /// While one is showing, a further request completes at once with false.
    void ShowRewarded(std::function<void(bool watched)> completeCallback, const std::string& origin = {},
                      const std::string& gameScreen = {});

    // Impressions since the installation

    static int BannerCount();
    static void SetBannerCount(int count);
    static int InterstitialCount();
    static void SetInterstitialCount(int count);
    static int RewardedCount();
    static void SetRewardedCount(int count);

private:
    /// The latest show of an interstitial or a rewarded ad.
    struct Show {
        std::string origin;
        std::string gameScreen;
        /// Set from the request until the platform's report.
        std::function<void(bool watched)> completeCallback;

        void Complete(bool watched);
    };

    void Present(Show& show, void (AdPlatformBase::*start)());

    void ListenToBanners();
    void ListenToInterstitials();
    void ListenToRewarded();
    template <class... More>
    void RelayShow(Engine::Event<const std::string&, More...>& from, ShowEvent<More...>& to, const Show& show);
    void RelayUnit(Engine::Event<const std::string&>& from, UnitEvent<>& to);

    void PlatformInitialized();
    void BannerLoaded(const std::string& adUnit, bool success);
    void InterstitialLoaded(const std::string& adUnit, bool success);
    void InterstitialMissed(const std::string& adUnit);
    void InterstitialClosed(const std::string& adUnit, bool success);
    void RewardedLoaded(const std::string& adUnit, bool success);
    void RewardedMissed(const std::string& adUnit);
    void RewardedClosed(const std::string& adUnit, bool success, bool rewardEarned);

    void LoadBanner();
    void LoadInterstitial();
    void LoadRewarded();
    Engine::Routine LoadLater(void (AdManager::*load)(), float seconds);

    bool IsCooldownFinished() const;

    std::unique_ptr<AdPlatformBase> _platform;
    InterstitialCooldownTimer _cooldown;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    bool _interstitialEnabled = true;
    bool _bannerEnabled = true;
    bool _isStartedWithConsent = false;
    std::string _bannerGameScreen;
    Show _interstitial;
    Show _rewarded;
};

} // namespace Tovarin::MarketingSDK::Core::Ads
