/*
 * Runs banners, interstitials and rewarded ads on one ad platform and turns its reports into the
 * manager's own events. Loading starts when the platform says it is initialized; a full-screen ad
 * is then held as a pending Show until a missed, closed or failed start completes it. A Show with
 * a callback is pending, so each of the two kinds has at most one at a time. Interstitials also
 * wait for a cooldown, which an earned reward restarts too.
 */
#include "sdk/core/ads/ad_manager.h"

#include "engine/platform/stored_counters.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::Ads {
namespace {

constexpr int MaxRetryExponent = 6;

float RetryDelay(int attempt) {
    // Doubles with each attempt up to a ceiling: attempt 1 waits 2 seconds, attempt 3 waits 8, and
    // attempt 6 and later wait 64.
    return static_cast<float>(1 << std::min(attempt, MaxRetryExponent));
}

/// A count at its top stays there, and has no increase to report.
void CountImpression(const char* key, const Engine::Event<int>& onIncrease) {
    if (const std::optional<int> count = Engine::StoredCounters::Increment(Engine::Range::For<AdManager>(key))) {
        onIncrease.Raise(*count);
    }
}

} // namespace

AdManager::AdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, OneFrame),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<AdPlatformBase>(ModuleType::Ad, DummyPlatformTypeName,
                                                                                  monoHandler, settings)) {
    // Subscribed before Initialize is called on the platform, so that no report of its start or of
    // a load is missed.
    _platform->OnInitializeFinished.Subscribe(this, &AdManager::PlatformInitialized);
    ListenToBanners();
    ListenToInterstitials();
    ListenToRewarded();
    SDKLog::Info("Ad Manager created.", ".ctor");
}

void AdManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Ad Manager.", "Initialize");
    // Stored before the platform starts, since PlatformInitialized reads it and may run before the
    // next call returns.
    _isStartedWithConsent = dataSharable;
    _platform->Initialize(dataSharable);
}

void AdManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_platform, dataSharable);
}

void AdManager::EnableBanner() {
    _bannerEnabled = true;
    LoadBanner();
}

void AdManager::DisableBanner() {
    // Cleared first: a banner that finishes loading afterwards is then not shown by the automatic
    // show in BannerLoaded.
    _bannerEnabled = false;
    HideBanner();
}

void AdManager::ShowBanner(const std::string& gameScreen) {
    if (_bannerEnabled) {
        SDKLog::Info("Showing banner ad.", "ShowBanner");
        // Kept for the platform's later banner reports, which name only the ad unit.
        _bannerGameScreen = gameScreen;
        _platform->ShowBanner();
    }
}

void AdManager::HideBanner() {
    SDKLog::Info("Hiding banner ad.", "HideBanner");
    _platform->HideBanner();
}

void AdManager::EnableInterstitial() {
    _interstitialEnabled = true;
    LoadInterstitial();
}

bool AdManager::IsInterstitialAvailable() const {
    // ShowInterstitial checks the first two conditions itself but does not ask the platform, which
    // reports a missing ad as a missed opportunity.
    return _interstitialEnabled && IsCooldownFinished() && _platform->IsInterstitialAvailable();
}

void AdManager::ShowInterstitial(std::function<void()> completeCallback, const std::string& adOrigin,
                                 const std::string& gameScreen) {
    // The wrapper is made even for an empty callback, because a filled completeCallback is what
    // marks a show as pending.
    Show show{adOrigin, gameScreen, [callback = std::move(completeCallback)](bool) {
                  if (callback) {
                      callback();
                  }
              }};

    // A refused request completes its own local Show with false, at once, and leaves the pending
    // one untouched.
    if (!_interstitialEnabled || _interstitial.completeCallback) {
        show.Complete(false);
    } else if (!IsCooldownFinished()) {
        _cooldown.LogSecondsLeft("ShowInterstitial");
        show.Complete(false);
    } else {
        SDKLog::Info("Showing interstitial ad.", "ShowInterstitial");
        // Stored before the start, because the platform may report during that call, and the
        // handlers read the origin and screen from here.
        _interstitial = std::move(show);
        Present(_interstitial, &AdPlatformBase::ShowInterstitial);
    }
}

void AdManager::ShowRewarded(std::function<void(bool)> completeCallback, const std::string& origin,
                             const std::string& gameScreen) {
    // An empty callback is replaced by one that does nothing, so that this show also counts as
    // pending.
    Show show{origin, gameScreen, completeCallback ? std::move(completeCallback) : [](bool) {}};
    if (_rewarded.completeCallback) {
        show.Complete(false);
        return;
    }

    SDKLog::Info("Showing rewarded ad.", "ShowRewarded");
    _rewarded = std::move(show);
    Present(_rewarded, &AdPlatformBase::ShowRewarded);
}

// The getters and setters use the same range and key as CountImpression, so a count set here is
// the one that the next impression increases.
int AdManager::BannerCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AdManager>(BannerCountPrefKey));
}

void AdManager::SetBannerCount(int count) {
    Engine::StoredCounters::Set(Engine::Range::For<AdManager>(BannerCountPrefKey), count);
}

int AdManager::InterstitialCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AdManager>(InterstitialCountPrefKey));
}

void AdManager::SetInterstitialCount(int count) {
    Engine::StoredCounters::Set(Engine::Range::For<AdManager>(InterstitialCountPrefKey), count);
}

int AdManager::RewardedCount() {
    return Engine::StoredCounters::Get(Engine::Range::For<AdManager>(RewardedCountPrefKey));
}

void AdManager::SetRewardedCount(int count) {
    Engine::StoredCounters::Set(Engine::Range::For<AdManager>(RewardedCountPrefKey), count);
}

// Only the callback is cleared. The origin and screen stay until the next show replaces them, so a
// click reported after closing still carries them.
void AdManager::Show::Complete(bool watched) {
    // Taken out first, so that a repeated report cannot pay twice and the callback may ask for the next ad.
    if (const auto callback = std::exchange(completeCallback, {})) {
        Engine::RunLogged([&] { callback(watched); });
    }
}

void AdManager::Present(Show& show, void (AdPlatformBase::*start)()) {
    try {
        (*_platform.*start)();
    } catch (const std::exception& failure) {
        // No report will come, and a show that stayed pending would refuse every later one.
        SDKLog::Exception(failure, __func__);
        show.Complete(false);
    }
}

// Both references are kept by the subscription, so they must be to members and not to locals. The
// show is read when the event comes, which gives the origin and screen of the latest show and not
// those at subscription.
template <class... More>
void AdManager::RelayShow(Engine::Event<const std::string&, More...>& from, ShowEvent<More...>& to, const Show& show) {
    from.Subscribe(this, [this, &to, &show](const std::string& adUnit, More... more) {
        to.Raise(PlatformId(), adUnit, show.origin, show.gameScreen, more...);
    });
}

void AdManager::RelayUnit(Engine::Event<const std::string&>& from, UnitEvent<>& to) {
    from.Subscribe(this, [this, &to](const std::string& adUnit) { to.Raise(PlatformId(), adUnit); });
}

void AdManager::ListenToBanners() {
    RelayUnit(_platform->OnBannerLoadRequest, OnBannerLoadRequested);
    _platform->OnBannerLoaded.Subscribe(this, &AdManager::BannerLoaded);
    _platform->OnBannerShowed.Subscribe(
        this, [this](const std::string& adUnit) { OnBannerShowed.Raise(PlatformId(), adUnit, _bannerGameScreen); });
    _platform->OnBannerClicked.Subscribe(
        this, [this](const std::string& adUnit) { OnBannerClicked.Raise(PlatformId(), adUnit, _bannerGameScreen); });
    _platform->OnBannerImpression.Subscribe(this, [this](const std::string& adUnit, const AdInfo& adInfo) {
        OnBannerImpression.Raise(PlatformId(), adUnit, _bannerGameScreen, adInfo);
        // The event with the impression goes out before the count rises, so its listeners still
        // see the old count.
        CountImpression(BannerCountPrefKey, OnBannerCountIncrease);
    });
}

void AdManager::ListenToInterstitials() {
    RelayUnit(_platform->OnInterstitialLoadRequest, OnInterstitialLoadRequested);
    RelayShow(_platform->OnInterstitialShowed, OnInterstitialShowed, _interstitial);
    RelayShow(_platform->OnInterstitialClicked, OnInterstitialClicked, _interstitial);
    RelayShow(_platform->OnInterstitialImpression, OnInterstitialImpression, _interstitial);

    _platform->OnInterstitialLoaded.Subscribe(this, &AdManager::InterstitialLoaded);
    _platform->OnInterstitialMissedOpportunity.Subscribe(this, &AdManager::InterstitialMissed);
    _platform->OnInterstitialClosed.Subscribe(this, &AdManager::InterstitialClosed);
    // A second subscription beside the relay above: the relay passes the impression on, and this
    // one counts it.
    _platform->OnInterstitialImpression.Subscribe(this, [this](const std::string&, const AdInfo&) {
        CountImpression(InterstitialCountPrefKey, OnInterstitialCountIncrease);
    });
    _platform->OnInterstitialImpressionSuccess.Subscribe(this, [this](const AdInfo& adInfo) {
        OnInterstitialImpressionSuccess.Raise(_interstitial.origin, _interstitial.gameScreen, adInfo);
    });
}

void AdManager::ListenToRewarded() {
    RelayUnit(_platform->OnRewardedLoadRequest, OnRewardedLoadRequested);
    RelayShow(_platform->OnRewardedShowed, OnRewardedShowed, _rewarded);
    RelayShow(_platform->OnRewardedClicked, OnRewardedClicked, _rewarded);
    RelayShow(_platform->OnRewardedImpression, OnRewardedImpression, _rewarded);

    _platform->OnRewardedLoaded.Subscribe(this, &AdManager::RewardedLoaded);
    _platform->OnRewardedMissedOpportunity.Subscribe(this, &AdManager::RewardedMissed);
    _platform->OnRewardedClosed.Subscribe(this, &AdManager::RewardedClosed);
    _platform->OnRewardedImpression.Subscribe(this, [this](const std::string&, const AdInfo&) {
        CountImpression(RewardedCountPrefKey, OnRewardedCountIncrease);
    });
    _platform->OnRewardedImpressionSuccess.Subscribe(this, [this](const AdInfo& adInfo) {
        OnRewardedImpressionSuccess.Raise(_rewarded.origin, _rewarded.gameScreen, adInfo);
    });
}

// The first loads of the session. Banners and interstitials load here only if they were enabled by
// now; otherwise their Enable methods load them. Rewarded ads have no such switch.
void AdManager::PlatformInitialized() {
    ShareRefusalAfterStart(*_platform, _isStartedWithConsent);
    LoadBanner();
    LoadInterstitial();
    LoadRewarded();
}

void AdManager::BannerLoaded(const std::string& adUnit, bool success) {
    // A failed banner load starts no retry here, unlike the two full-screen kinds.
    if (!success) {
        return;
    }

    OnBannerLoaded.Raise(PlatformId(), adUnit);
    if (_settings.IsAutoShowBanner) {
        ShowBanner();
    }
}

void AdManager::InterstitialLoaded(const std::string& adUnit, bool success) {
    if (success) {
        // The next failure after a success starts again from a delay of 2 seconds.
        _interstitialRetryAttempt = 0;
        OnInterstitialLoaded.Raise(PlatformId(), adUnit);
        return;
    }

    // Raised before use, so the first failure counts as attempt 1. The delay has a ceiling, but
    // the number of attempts has none.
    const float delay = RetryDelay(++_interstitialRetryAttempt);
    SDKLog::Warning(
        fmt::format("Retrying interstitial load in {} seconds. Retry attempt no {}.", delay, _interstitialRetryAttempt),
        "AdPlatform_OnInterstitialLoaded");
    _monoHandler->StartRoutine(LoadLater(&AdManager::LoadInterstitial, delay));
}

void AdManager::InterstitialMissed(const std::string& adUnit) {
    // Copied first, because the callback may ask for the next ad at once and so overwrite the
    // origin and screen that the event below needs.
    const Show show = _interstitial;
    _interstitial.Complete(false);
    OnInterstitialShowFailed.Raise(PlatformId(), adUnit, show.origin, show.gameScreen, AdFailReason::NotReady);
}

void AdManager::InterstitialClosed(const std::string& adUnit, bool success) {
    const Show show = _interstitial;
    // Restarted before the callback runs, so that a callback asking for another interstitial meets
    // the cooldown. This holds for a failed show as well.
    _cooldown.Restart();
    _interstitial.Complete(success);
    if (!success) {
        OnInterstitialShowFailed.Raise(PlatformId(), adUnit, show.origin, show.gameScreen, AdFailReason::DisplayFailed);
    }
    LoadInterstitial();
}

void AdManager::RewardedLoaded(const std::string& adUnit, bool success) {
    if (success) {
        _rewardedRetryAttempt = 0;
        OnRewardedLoaded.Raise(PlatformId(), adUnit);
    } else {
        _monoHandler->StartRoutine(LoadLater(&AdManager::LoadRewarded, RetryDelay(++_rewardedRetryAttempt)));
    }
}

void AdManager::RewardedMissed(const std::string& adUnit) {
    // The message comes before the callback, so the player is told even if the callback moves the
    // game on.
    if (_settings.ShowInfoForUnavailableRewarded) {
        ShowUserMessage("No ads available yet");
    }

    const Show show = _rewarded;
    _rewarded.Complete(false);
    OnRewardedShowFailed.Raise(PlatformId(), adUnit, show.origin, show.gameScreen, AdFailReason::NotReady);
}

void AdManager::RewardedClosed(const std::string& adUnit, bool success, bool rewardEarned) {
    const Show show = _rewarded;
    // The callback hears whether the reward was earned, not whether the show succeeded. An ad
    // closed early, with success but no reward, gives false and raises neither event below.
    _rewarded.Complete(rewardEarned);
    if (!success) {
        OnRewardedShowFailed.Raise(PlatformId(), adUnit, show.origin, show.gameScreen, AdFailReason::DisplayFailed);
    } else if (rewardEarned) {
        // The cooldown is the one interstitials wait for, so an earned reward also holds them
        // back.
        _cooldown.Restart();
        OnRewardedRewardEarned.Raise(PlatformId(), adUnit, show.origin, show.gameScreen);
    }
    // Whatever the outcome, the used ad is replaced for the next request.
    LoadRewarded();
}

void AdManager::LoadBanner() {
    if (_bannerEnabled) {
        SDKLog::Info("Loading banner ad.", "LoadBanner");
        _platform->LoadBanner();
    }
}

void AdManager::LoadInterstitial() {
    if (_interstitialEnabled) {
        SDKLog::Info("Loading interstitial ad.", "LoadInterstitial");
        _platform->LoadInterstitial();
    }
}

void AdManager::LoadRewarded() {
    SDKLog::Info("Loading rewarded ad.", "LoadRewarded");
    _platform->LoadRewarded();
}

// Both parameters are taken by value, as they must last across the wait. The routine also keeps
// this, so the manager has to outlive it.
Engine::Routine AdManager::LoadLater(void (AdManager::*load)(), float seconds) {
    co_await Engine::Seconds(seconds);
    (this->*load)();
}

bool AdManager::IsCooldownFinished() const {
    // The setting overrides the timer without stopping it, so switching it off again brings back
    // whatever time is left.
    return _cooldown.SecondsLeft() <= 0.0F || _settings.DiscardInterstitialCooldown;
}

} // namespace Tovarin::MarketingSDK::Core::Ads
