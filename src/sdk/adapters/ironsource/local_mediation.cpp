/*
 * Plays out the life of an ad on placeholder views, with the configuration deciding which steps
 * fail. The views are created by init; a load succeeds only if its unit has fill and its view
 * exists, and a show then puts that view up. Events are handed to AnswerLater instead of being
 * raised inside the call that causes them. Interstitials and rewarded ads share one screen through
 * TakeScreen and ReleaseScreen, while banners stay outside that queue. Shown ads of all three
 * kinds end up in ReportImpression, which keeps the running revenue.
 */
#include "sdk/adapters/ironsource/local_mediation.h"

#include "engine/platform/crypto.h"
#include "engine/platform/device_info.h"
#include "engine/ui/selectable.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/lasting_view.h"
#include "sdk/core/ui/reward_countdown.h"

namespace Tovarin::MarketingSDK::Ad::Ironsource {
namespace {

using Adapters::AnswerLater;

constexpr float KeepHeight = 0.0F;

MediationError NoFill() {
    return {1, "No ads to show"};
}

MediationError CannotShow() {
    return {2, "The ad could not be shown"};
}

// The anchor is the middle of the parent's top edge (0.5, 1) or bottom edge (0.5, 0). Using the
// same point as the pivot lays the strip's own edge on it, so at offset zero the strip sits inside
// the parent.
void Dock(Engine::RectTransform& strip, BannerPosition position) {
    const Engine::Vec2 edge(0.5F, position == BannerPosition::TOP ? 1.0F : 0.0F);
    strip.SetAnchor(edge);
    strip.SetPivot(edge);
    strip.SetAnchoredPosition({0.0F, 0.0F});
}

} // namespace

void LocalMediation::init(const std::string& /*appKey*/, const Core::StringList& /*adUnits*/) {
    // A failed start raises nothing and leaves the views empty, so later loads end in NoFill.
    if (_config.failStart) {
        return;
    }

    _banner = Core::UI::CreateLastingView(_views.banner);
    _interstitial = Core::UI::CreateLastingView(_views.interstitial);
    _rewarded = Core::UI::CreateLastingView(_views.rewarded);
    AnswerLater([this] { OnSdkInitializationCompleted.Raise(); });
}

void LocalMediation::launchTestSuite() {
    Core::MarketingSDK::ShowInfoDialogPanel("Ads are placeholders");
}

void LocalMediation::loadBanner(BannerSize /*size*/, BannerPosition position) {
    const auto loaded = [this, position] {
        Dock(*_banner->backgroundImage->GetRect(), position);
        _isBannerLoaded = true;
        OnBannerAdLoaded.Raise();
    };
    Load(_config.banner, static_cast<bool>(_banner), loaded, OnBannerAdLoadFailed);
}

void LocalMediation::displayBanner() {
    // The loaded flag is set only when a view exists, so testing it first also guards the use of
    // _banner. A call while the banner is up is ignored and counts no second impression; showing
    // it again after a hide does count, under a new auction id.
    if (!_isBannerLoaded || _config.banner.failShow || _banner->IsActiveAndEnabled()) {
        return;
    }

    _banner->ShowAd(KeepHeight);
    AnswerLater([this] { ReportImpression(AdUnits::Banner, _config.banner, Engine::Crypto::NewGuid()); });
}

void LocalMediation::hideBanner() {
    if (_banner) {
        _banner->HideAd();
    }
}

void LocalMediation::loadInterstitial() {
    const auto loaded = [this] {
        _isInterstitialReady = true;
        OnInterstitialAdReady.Raise();
    };
    Load(_config.interstitial, static_cast<bool>(_interstitial), loaded, OnInterstitialAdLoadFailed);
}

void LocalMediation::showInterstitial() {
    // The exchange uses up the loaded ad even when the configuration makes the show fail, so every
    // show needs a load of its own.
    if (!std::exchange(_isInterstitialReady, false) || _config.interstitial.failShow) {
        AnswerLater([this] { OnInterstitialAdShowFailed.Raise(CannotShow()); });
        return;
    }

    TakeScreen([this] {
        AnswerLater([this] {
            OnInterstitialAdOpened.Raise();
            OnInterstitialAdShowSucceeded.Raise();
            ReportImpression(AdUnits::Interstitial, _config.interstitial, Engine::Crypto::NewGuid());
        });
        _interstitial->ShowAd([this] { ReleaseScreen(OnInterstitialAdClosed); });
    });
}

void LocalMediation::loadRewardedVideo() {
    const auto loaded = [this] {
        _rewardedAuctionId = Engine::Crypto::NewGuid();
        OnRewardedVideoAdReady.Raise(_rewardedAuctionId);
    };
    Load(_config.rewarded, static_cast<bool>(_rewarded), loaded, OnRewardedVideoLoadFailed);
}

void LocalMediation::showRewardedVideo() {
    if (!_rewarded || _config.rewarded.failShow) {
        AnswerLater([this] { OnRewardedVideoAdShowFailed.Raise(CannotShow(), _rewardedAuctionId); });
        return;
    }

    TakeScreen([this] {
        AnswerLater([this] {
            OnRewardedVideoAdOpened.Raise(_rewardedAuctionId);
            ReportImpression(AdUnits::RewardedVideo, _config.rewarded, _rewardedAuctionId);
        });
        _rewarded->Play(_config.rewardSeconds, [this](bool watched) {
            // The reward goes out with the close, so no report of another ad can come between them.
            if (watched) {
                // The id is copied because another load may replace _rewardedAuctionId before this
                // runs. An ad that was not watched to the end skips this step but still closes.
                AnswerLater([this, auctionId = _rewardedAuctionId] { OnRewardedVideoAdRewarded.Raise(auctionId); });
            }
            ReleaseScreen(OnRewardedVideoAdClosed);
        });
    });
}

void LocalMediation::Initialize(const std::string& /*appKey*/, const Config& config) {
    // Only the callback pointer is captured: config is a reference that may be gone when the
    // answer runs.
    AnswerLater([this, callback = config.initCallback] {
        if (_config.failAdQualityStart) {
            callback->adQualitySdkInitFailed("UNAVAILABLE", "services.json lets the start fail");
        } else {
            callback->adQualitySdkInitSuccess();
        }
    });
}

void LocalMediation::Load(const AdUnit& unit, bool hasView, std::function<void()> onLoaded,
                          const ErrorEvent& onFailed) {
    if (unit.fill && hasView) {
        AnswerLater(std::move(onLoaded));
    } else {
        // The event is captured by reference, which holds after Load returns because callers pass
        // members of this object, not temporaries.
        AnswerLater([&onFailed] { onFailed.Raise(NoFill()); });
    }
}

void LocalMediation::TakeScreen(std::function<void()> open) {
    if (std::exchange(_isScreenTaken, true)) {
        _waitingAd = std::move(open);
    } else {
        open();
    }
}

void LocalMediation::ReleaseScreen(const Engine::Event<>& onClosed) {
    AnswerLater([&onClosed] { onClosed.Raise(); });

    // The screen must be given up before TakeScreen is called, or the waiting ad would merely be
    // stored again. Emptying _waitingAd in the same step keeps it from being opened twice.
    _isScreenTaken = false;
    if (const std::function<void()> open = std::exchange(_waitingAd, {})) {
        TakeScreen(open);
    }
}

void LocalMediation::ReportImpression(const std::string& adUnit, const AdUnit& unit, const std::string& auctionId) {
    // The total is raised first, so it includes the impression being reported: two impressions at
    // 0.5 report lifetime revenues of 0.5 and 1.0. It starts from zero with each new object.
    _lifetimeRevenue += unit.revenue;
    OnImpressionDataReady.Raise(ImpressionData{.auctionId = auctionId,
                                               .adUnit = adUnit,
                                               .country = Engine::DeviceInfo::Current().country,
                                               .placement = "Default",
                                               .adNetwork = "Placeholder Network",
                                               .instanceName = "Placeholder",
                                               .instanceId = "0",
                                               .revenue = unit.revenue,
                                               .precision = "estimated",
                                               .lifetimeRevenue = _lifetimeRevenue});
}

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
