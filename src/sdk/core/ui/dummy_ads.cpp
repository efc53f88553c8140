/*
 * Stands in for real ads with simple views. The full-screen kinds share Open and Close, which stop
 * and restart game time and hand the result to a callback held for one showing.
 */
#include "sdk/core/ui/dummy_ads.h"

#include "engine/core/time.h"
#include "engine/ui/selectable.h"

namespace Tovarin::MarketingSDK::Core::UI {

void DummyBannerAd::ShowAd(float height) {
    Object()->SetActive(true);
    // Compared with a tolerance because the height is a float; only the height changes, and the
    // width is read back and kept.
    if (!Engine::Approximately(height, 0.0F)) {
        const Engine::Ref<Engine::RectTransform> rect = backgroundImage->GetRect();
        rect->SetSizeDelta({rect->SizeDelta().x, height});
    }
}

void DummyBannerAd::HideAd() {
    Object()->SetActive(false);
}

void DummyFullScreenAd::OnCreate() {
    closeButton->OnClick.Subscribe(this, &DummyFullScreenAd::CloseButtonClicked);
    // Hidden from the start; Open switches it on.
    Object()->SetActive(false);
}

void DummyFullScreenAd::OnLateFrame() {
    // A game may start its clock without knowing of the ad, as after every check of the connection.
    Engine::Time::SetScale(0.0F);
}

void DummyFullScreenAd::Open(std::function<void(bool)> closeCallback) {
    _closeCallback = std::move(closeCallback);
    Object()->SetActive(true);
    Engine::Time::SetScale(0.0F);
}

void DummyFullScreenAd::Close(bool claimed) {
    Engine::Time::SetScale(1.0F);
    Object()->SetActive(false);
    // The callback is taken out before it is called, so it runs once per showing, and one that
    // opens the ad again does not have its new callback wiped. Time already runs and the ad is
    // hidden by then.
    if (const auto callback = std::exchange(_closeCallback, {})) {
        callback(claimed);
    }
}

void DummyInterstitialAd::ShowAd(std::function<void()> closeCallback) {
    Open([callback = std::move(closeCallback)](bool /*claimed*/) {
        // The wrapper itself is never empty, so the test in Close cannot catch a missing callback;
        // it has to be made here.
        if (callback) {
            callback();
        }
    });
}

void DummyRewardedAd::OnCreate() {
    claimButton->OnClick.Subscribe(this, &DummyRewardedAd::ClaimButtonClicked);
    // The base hooks up the close button and hides the ad, so leaving this call out would lose
    // both.
    DummyFullScreenAd::OnCreate();
}

} // namespace Tovarin::MarketingSDK::Core::UI
