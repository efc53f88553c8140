#pragma once

#include "engine/scene/scene_object.h"

namespace Tovarin::MarketingSDK::Core::UI {
class AdminPanel;
class DummyBannerAd;
class DummyInterstitialAd;
class DummyRewardedAd;
class InfoDialogPanel;
class PrivacyPolicyPanel;
} // namespace Tovarin::MarketingSDK::Core::UI

/// The templates of the marketing SDK's views, in the game's theme. Each makes its root a screen canvas.
namespace Jestrum::Scenes {

namespace SdkUI = Tovarin::MarketingSDK::Core::UI;

Engine::Ref<SdkUI::PrivacyPolicyPanel> BuildConsentPanel(Engine::SceneObject& root);
Engine::Ref<SdkUI::InfoDialogPanel> BuildToast(Engine::SceneObject& root);
Engine::Ref<SdkUI::AdminPanel> BuildAdminPanel(Engine::SceneObject& root);

Engine::Ref<SdkUI::DummyBannerAd> BuildDummyBanner(Engine::SceneObject& root);
Engine::Ref<SdkUI::DummyInterstitialAd> BuildDummyInterstitial(Engine::SceneObject& root);
Engine::Ref<SdkUI::DummyRewardedAd> BuildDummyRewarded(Engine::SceneObject& root);

} // namespace Jestrum::Scenes
