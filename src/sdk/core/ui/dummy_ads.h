#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Tovarin::MarketingSDK::Core::UI {

/// The placeholder of a banner ad.
class DummyBannerAd : public Engine::Component {
public:
    Engine::Ref<Engine::Image> backgroundImage;

    /// A height of 0 keeps the present one.
    void ShowAd(float height);
    void HideAd();

private:
    void OnCreate() override { HideAd(); }
};

/// A placeholder that covers the screen and stops game time until it is closed.
class DummyFullScreenAd : public Engine::Component {
public:
    Engine::Ref<Engine::Button> closeButton;

    void CloseButtonClicked() { Close(false); }

protected:
    void OnCreate() override;

    void Open(std::function<void(bool claimed)> closeCallback);
    void Close(bool claimed);

private:
    void OnLateFrame() override;

    std::function<void(bool)> _closeCallback;
};

/// Has nothing but the close button.
class DummyInterstitialAd : public DummyFullScreenAd {
public:
    void ShowAd(std::function<void()> closeCallback);
};

/// Pays when it is closed with the claim button.
class DummyRewardedAd : public DummyFullScreenAd {
public:
    Engine::Ref<Engine::Button> claimButton;

    void ShowAd(std::function<void(bool claimed)> closeCallback) { Open(std::move(closeCallback)); }
    void ClaimButtonClicked() { Close(true); }

private:
    void OnCreate() override;
};

} // namespace Tovarin::MarketingSDK::Core::UI
