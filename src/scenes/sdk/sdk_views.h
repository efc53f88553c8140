#pragma once

#include "engine/scene/scene_object.h"

namespace Tovarin::MarketingSDK::Core::UI {
class AdminPanel;
class DummyBannerAd;
class DummyInterstitialAd;
class DummyRewardedAd;
class InfoDialogPanel;
class PrivacyPolicyPanel;
class RewardCountdown;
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
/// The same with a bar that must fill before the reward can be collected.
Engine::Ref<SdkUI::RewardCountdown> BuildTimedRewarded(Engine::SceneObject& root);

} // namespace Jestrum::Scenes
