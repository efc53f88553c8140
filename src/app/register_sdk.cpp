/*
 * Connects the marketing SDK to the game in a fixed sequence: the configuration check, the
 * platform modules, the remote values, then the views. The views are handed over as builders that
 * are not called here. Some of them go to the local services as well as to the SDK's settings.
 */
#include "app/register_sdk.h"

#include "game/core/data/remote_configs.h"
#include "scenes/sdk/sdk_views.h"
#include "sdk/adapters/register_adapters.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/settings.h"
#include "sdk/dummy/dummy_platforms.h"
#include "sdk/dummy/production_consent_platforms.h"
#include "ventrix/platforms/ventrix_module.h"

namespace Jestrum {
namespace {

/// Analytics services are called in the order in which their modules are registered here.
void RegisterModules() {
    Tovarin::MarketingSDK::Dummy::RegisterDummyPlatforms();
    Tovarin::MarketingSDK::Production::DataCollection::RegisterConsentPlatforms();
    Tovarin::Ventrix::RegisterVentrixModule();

    namespace Adapters = Tovarin::MarketingSDK::Adapters;
    Adapters::RegisterAdapters(Adapters::MakeLocalServices(
        {Scenes::BuildDummyBanner, Scenes::BuildDummyInterstitial, Scenes::BuildTimedRewarded}));
}

void HandOverViews(Sdk::Settings& settings) {
    settings.PrivacyPolicyPanelPrefab = Scenes::BuildConsentPanel;
    settings.InfoDialogPanelPrefab = Scenes::BuildToast;
    settings.AdminPanelPrefab = Scenes::BuildAdminPanel;
    settings.DummyBannerAdPrefab = Scenes::BuildDummyBanner;
    settings.DummyInterstitialAdPrefab = Scenes::BuildDummyInterstitial;
    // Unlike the banner and the interstitial, the rewarded ad has two builders: the local services
    // get BuildTimedRewarded instead.
    settings.DummyRewardedAdPrefab = Scenes::BuildDummyRewarded;
}

} // namespace

void RegisterSdk() {
    // Stays first, so that an error thrown here leaves nothing half registered.
    Sdk::MarketingSDK::CheckConfiguration();

    RegisterModules();
    Sdk::RemoteConfigDefinitions::Register<RemoteConfigs>();
    BoundRemoteConfigs();
    // Without settings the views are skipped, while the modules and remote values stay registered.
    if (Sdk::Settings* settings = Sdk::MarketingSDK::Settings()) {
        HandOverViews(*settings);
    }
}

} // namespace Jestrum
