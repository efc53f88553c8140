/*
 * Builds the outside services and plugs the vendor adapters into the SDK core. MakeLocalServices
 * turns one loaded ServicesConfig into a full Services, and RegisterAdapters takes such a set,
 * whoever made it, and hands it on in two ways. The ad, app tracking, notification and
 * GameAnalytics adapters get their services bound into the factory given to PlatformRegistry. The
 * Firebase and Facebook adapters get none there; a controller is told of their client first.
 */
#include "sdk/adapters/register_adapters.h"

#include "sdk/adapters/appsflyer/appsflyer_app_tracking_platform.h"
#include "sdk/adapters/appsflyer/local_appsflyer.h"
#include "sdk/adapters/facebook/facebook_analytics_platform.h"
#include "sdk/adapters/facebook/local_facebook.h"
#include "sdk/adapters/firebase/firebase_analytics_platform.h"
#include "sdk/adapters/firebase/firebase_remote_config_platform.h"
#include "sdk/adapters/firebase/firebase_remote_notification_platform.h"
#include "sdk/adapters/firebase/firebase_sdk_controller.h"
#include "sdk/adapters/firebase/local_firebase.h"
#include "sdk/adapters/gameanalytics/game_analytics_platform.h"
#include "sdk/adapters/gameanalytics/local_game_analytics.h"
#include "sdk/adapters/ironsource/ironsource_ad_platform.h"
#include "sdk/adapters/ironsource/local_mediation.h"
#include "sdk/adapters/notifications/engine_local_notification_platform.h"
#include "sdk/adapters/notifications/local_notification_center.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/settings.h"

namespace Tovarin::MarketingSDK::Adapters {
namespace {

/// The services follow the contract's own constructor arguments.
template <class Platform, class... Service>
void Register(const std::string& module, const std::string& typeName, const Service&... services) {
    // Nothing is constructed here: the registry gets two names and a factory. The lambda copies
    // the shared pointers, so it keeps the services alive and passes the same ones to each
    // platform it makes, after the caller's arguments. With module "appsflyermodule" the first
    // name becomes "com.tovarin.marketingsdk.appsflyermodule".
    Core::PlatformRegistry::Register<Platform>(
        "com.tovarin.marketingsdk." + module, "Tovarin.MarketingSDK." + typeName,
        [services...](auto&&... arguments) { return std::make_unique<Platform>(arguments..., services...); });
}

/// The stand-in has no settings of its own, and takes the keys from ours.
Production::Analytics::GameAnalyticsSdk::Settings::Platform GameAnalyticsKeys() {
    // Null settings give default-constructed keys instead of a failure. The keys are copied at
    // this moment, so the settings have to be in place before MakeLocalServices runs for them to
    // count.
    const Core::Settings* settings = Core::MarketingSDK::Settings();
    const Core::SDKConfigs keys = settings != nullptr ? settings->SDKConfigs : Core::SDKConfigs();
    return {.gameKey = keys.GameAnalyticsAndroidGameKey, .secretKey = keys.GameAnalyticsAndroidSecretKey};
}

} // namespace

Services MakeLocalServices(Ad::Ironsource::PlaceholderAdViews adViews) {
    using namespace Production;
    const ServicesConfig config = ServicesConfig::Load();
    // One object plays both the mediation and the ad quality service. It is kept in a local
    // because both fields must share its ownership, and adViews can be moved only once.
    const auto mediation = std::make_shared<Ad::Ironsource::LocalMediation>(config.ironSource, std::move(adViews));

    // Designated initializers have to follow the order in which Services declares its fields. A
    // field left out would compile and hold a null pointer.
    return {
        .mediation = mediation,
        .adQuality = mediation,
        .appsFlyer = std::make_shared<AppTracking::Appsflyer::LocalAppsFlyer>(config.appsflyer),
        .facebook = std::make_shared<FacebookCoreModule::LocalFacebook>(config.facebook),
        .gameAnalytics = std::make_shared<Analytics::LocalGameAnalytics>(config.gameAnalytics, GameAnalyticsKeys()),
        .firebase = FirebaseCore::MakeLocalFirebase(config.firebase),
        .notificationCenter = std::make_shared<Notification::Android::LocalNotificationCenter>(config.notifications),
    };
}

void RegisterAdapters(const Services& services) {
    Register<Ad::Ironsource::IronSourceAdPlatform>("ironsourcemodule", "Ad.Ironsource.IronSourceAdPlatform",
                                                   services.mediation, services.adQuality);
    Register<Production::AppTracking::Appsflyer::AppsflyerAppTrackingPlatform>(
        "appsflyermodule", "Production.AppTracking.Appsflyer.AppsflyerAppTrackingPlatform", services.appsFlyer);
    Register<Production::Notification::EngineLocalNotificationPlatform>(
        "enginenotificationmodule", "Production.Notification.EngineLocalNotificationPlatform",
        services.notificationCenter);

    Register<Production::Analytics::GameAnalyticsPlatform>(
        "gameanalyticsmodule", "Production.Analytics.GameAnalyticsPlatform", services.gameAnalytics);
    // The check needs the settings of the GameAnalytics service now, so this pointer is
    // dereferenced during registration and must not be null.
    Core::IntegrationChecker::Register(std::make_unique<Production::Analytics::Editor::GameAnalyticsIntegrationCheck>(
        services.gameAnalytics->settings));

    // The three Firebase platforms below are registered without a service argument, so the client
    // goes to their shared controller, before any of their factories can run.
    FirebaseCore::FirebaseAdapter::FirebaseSDKController::Use(services.firebase);
    Core::RemoteConfigDefinitions::Register<RemoteConfig::FirebaseAdapter::ABRemoteConfigs>();
    Register<RemoteConfig::FirebaseAdapter::FirebaseRemoteConfigPlatform>(
        "firebaseremoteconfigmodule", "RemoteConfig.FirebaseAdapter.FirebaseRemoteConfigPlatform");
    Register<FirebaseAnalytic::FirebaseAdapter::FirebaseAnalyticsPlatform>(
        "firebaseanalyticsmodule", "FirebaseAnalytic.FirebaseAdapter.FirebaseAnalyticsPlatform");
    Register<RemoteNotification::FirebaseAdapter::FirebaseRemoteNotificationPlatform>(
        "firebasemessagingmodule", "RemoteNotification.FirebaseAdapter.FirebaseRemoteNotificationPlatform");

    // Same order as for Firebase: the controller has its client before the analytics platform that
    // goes without one is registered.
    Production::FacebookCoreModule::FacebookSDKController::Use(services.facebook);
    Register<Production::Analytics::FacebookModule::FacebookAnalyticsPlatform>(
        "facebookanalyticsmodule", "Production.Analytics.FacebookModule.FacebookAnalyticsPlatform");
}

} // namespace Tovarin::MarketingSDK::Adapters
