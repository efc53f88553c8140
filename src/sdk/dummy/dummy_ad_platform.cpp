/*
 * Stands in for an ad network by reporting each ad as shown and finished, with placeholder views
 * if the settings ask for them. Without views, full-screen ads finish at once.
 */
#include "sdk/dummy/dummy_ad_platform.h"

#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "sdk/core/ui/dummy_ads.h"
#include "sdk/core/ui/lasting_view.h"

namespace Tovarin::MarketingSDK::Dummy::Ads {
namespace {

constexpr float BannerViewHeight = 150.0F;
constexpr float ReferenceDpi = 160.0F;

} // namespace

void DummyAdPlatform::Initialize(bool /*dataSharable*/) {
    // With dummy ads off the views stay null, which the show methods test for.
    if (_settings.ShowDummyAds) {
        _banner = Core::UI::CreateLastingView(_settings.DummyBannerAdPrefab);
        _interstitial = Core::UI::CreateLastingView(_settings.DummyInterstitialAdPrefab);
        _rewarded = Core::UI::CreateLastingView(_settings.DummyRewardedAdPrefab);
    }
    // Comes last, so a listener that shows an ad at once finds the views ready.
    InitializeFinished();
}

void DummyAdPlatform::ShowBanner() {
    BannerShowed(BannerAdUnitID);
    if (_banner) {
        _banner->ShowAd(BannerViewHeight);
    }
}

void DummyAdPlatform::HideBanner() {
    if (_banner) {
        _banner->HideAd();
    }
}

// Scales from 160 dpi and adds the covered bottom edge: a height of 50 at 320 dpi gives 100 plus
// that edge.
float DummyAdPlatform::GetBannerHeight() const {
    const float height = IsTablet() ? BannerTabletSize.y : BannerPhoneSize.y;
    return height * Engine::Screen::Dpi() / ReferenceDpi + Engine::DeviceInfo::Current().coveredBottom;
}

void DummyAdPlatform::ShowInterstitial() {
    const auto finish = [self = Engine::Ref(this)] { self->InterstitialShowFinished(InterstitialAdUnitID, true); };

    // Reported before finish can run, so listeners see the start before the end.
    InterstitialShowed(InterstitialAdUnitID);
    if (_interstitial) {
        _interstitial->ShowAd(finish);
    } else {
        finish();
    }
}

void DummyAdPlatform::ShowRewarded() {
    const auto finish = [self = Engine::Ref(this)](bool claimed) {
        self->RewardedShowFinished(RewardedAdUnitID, true, claimed);
    };

    RewardedShowed(RewardedAdUnitID);
    if (_rewarded) {
        _rewarded->ShowAd(finish);
    } else {
        // With no view to ask, the reward counts as claimed.
        finish(true);
    }
}

} // namespace Tovarin::MarketingSDK::Dummy::Ads
