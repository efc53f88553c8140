#pragma once

#include "engine/scene/scene.h"

namespace Tovarin::MarketingSDK::Core::UI {
class DummyBannerAd;
class DummyInterstitialAd;
class RewardCountdown;
} // namespace Tovarin::MarketingSDK::Core::UI

namespace Tovarin::MarketingSDK::Ad::Ironsource {

/// What the mediation stand-in shows in place of ads. An ad unit without a template has no fill.
struct PlaceholderAdViews {
    Engine::Template<Core::UI::DummyBannerAd> banner;
    Engine::Template<Core::UI::DummyInterstitialAd> interstitial;
    Engine::Template<Core::UI::RewardCountdown> rewarded;
};

} // namespace Tovarin::MarketingSDK::Ad::Ironsource
