/*
 * Registers the dummy classes under full names, and hands out the same names as the selection made
 * by a platform set. Text is the only link between the two halves: a name returned by
 * DummySDKPlatformSet has to equal one passed to Register. Both sides build it with FullName, so
 * the prefix cannot differ, but the part after it is written out twice and must be changed in both
 * places.
 */
#include "sdk/dummy/dummy_platforms.h"

#include "sdk/core/modules/platform_registry.h"
#include "sdk/dummy/dummy_ad_platform.h"
#include "sdk/dummy/dummy_analytics_platform.h"
#include "sdk/dummy/dummy_app_group_platform.h"
#include "sdk/dummy/dummy_app_tracking_platform.h"
#include "sdk/dummy/dummy_audio_ad_platform.h"
#include "sdk/dummy/dummy_authentication_platform.h"
#include "sdk/dummy/dummy_backend_service_platform.h"
#include "sdk/dummy/dummy_consent_platforms.h"
#include "sdk/dummy/dummy_help_desk_platform.h"
#include "sdk/dummy/dummy_native_ad_platform.h"
#include "sdk/dummy/dummy_notification_platforms.h"
#include "sdk/dummy/dummy_remote_config_platform.h"
#include "sdk/dummy/dummy_social_group_platform.h"
#include "sdk/dummy/dummy_ventrix_platform.h"

namespace Tovarin::MarketingSDK::Dummy {
namespace {

// Serves both as the module given to the registry and as the prefix of the full names.
constexpr const char* CodeModule = "Tovarin.MarketingSDK.Dummy";

// "Ads.DummyAdPlatform" becomes "Tovarin.MarketingSDK.Dummy.Ads.DummyAdPlatform".
std::string FullName(std::string_view name) {
    return fmt::format("{}.{}", CodeModule, name);
}

// The class has to be named at the call, as it cannot be deduced from the text. The compiler does
// not check that class and text agree, so a wrong pair would still build.
template <class Platform>
void Register(std::string_view name) {
    Core::PlatformRegistry::Register<Platform>(CodeModule, FullName(name));
}

} // namespace

// A new dummy needs its own line here, as the classes do not register themselves.
void RegisterDummyPlatforms() {
    Register<Ads::DummyAdPlatform>("Ads.DummyAdPlatform");
    Register<Analytics::DummyAnalyticsPlatform>("Analytics.DummyAnalyticsPlatform");
    Register<AppGroup::DummyAppGroupPlatform>("AppGroup.DummyAppGroupPlatform");
    Register<AppTracking::DummyAppTrackingPlatform>("AppTracking.DummyAppTrackingPlatform");
    // The set below overrides no getter for audio ads, nor for authentication, the backend
    // service, the help desk, native ads, social groups or Ventrix; for these only the
    // registration is made here.
    Register<AudioAds::DummyAudioAdPlatform>("AudioAds.DummyAudioAdPlatform");
    Register<Authentication::DummyAuthenticationPlatform>("Authentication.DummyAuthenticationPlatform");
    Register<BackendService::DummyBackendServicePlatform>("BackendService.DummyBackendServicePlatform");
    Register<DataCollection::DummyATTPlatform>("DataCollection.DummyATTPlatform");
    Register<DataCollection::DummyGDPRPlatform>("DataCollection.DummyGDPRPlatform");
    Register<HelpDesk::DummyHelpDeskPlatform>("HelpDesk.DummyHelpDeskPlatform");
    Register<NativeAds::DummyNativeAdPlatform>("NativeAds.DummyNativeAdPlatform");
    Register<Notification::DummyLocalNotificationPlatform>("Notification.DummyLocalNotificationPlatform");
    Register<Notification::DummyRemoteNotificationPlatform>("Notification.DummyRemoteNotificationPlatform");
    Register<RemoteConfig::DummyRemoteConfigPlatform>("RemoteConfig.DummyRemoteConfigPlatform");
    Register<SocialGroup::DummySocialGroupPlatform>("SocialGroup.DummySocialGroupPlatform");
    Register<Ventrix::DummyVentrixPlatform>("Ventrix.DummyVentrixPlatform");
}

namespace Utilities {

// The one getter of this set that returns a list; it holds a single name.
Core::StringList DummySDKPlatformSet::GetAnalyticsPlatformTypeNames() const {
    return {FullName("Analytics.DummyAnalyticsPlatform")};
}

std::string DummySDKPlatformSet::GetAdsPlatformTypeName() const {
    return FullName("Ads.DummyAdPlatform");
}

std::string DummySDKPlatformSet::GetAppTrackingPlatformTypeName() const {
    return FullName("AppTracking.DummyAppTrackingPlatform");
}

std::string DummySDKPlatformSet::GetRemoteConfigPlatformTypeName() const {
    return FullName("RemoteConfig.DummyRemoteConfigPlatform");
}

// The middle part is DataCollection, shared with the ATT dummy, and not a part named after GDPR.
std::string DummySDKPlatformSet::GetGDPRPlatformTypeName() const {
    return FullName("DataCollection.DummyGDPRPlatform");
}

std::string DummySDKPlatformSet::GetATTPlatformTypeName() const {
    return FullName("DataCollection.DummyATTPlatform");
}

std::string DummySDKPlatformSet::GetAppGroupPlatformTypeName() const {
    return FullName("AppGroup.DummyAppGroupPlatform");
}

std::string DummySDKPlatformSet::GetLocalNotificationPlatformTypeName() const {
    return FullName("Notification.DummyLocalNotificationPlatform");
}

std::string DummySDKPlatformSet::GetRemoteNotificationPlatformTypeName() const {
    return FullName("Notification.DummyRemoteNotificationPlatform");
}

} // namespace Utilities

} // namespace Tovarin::MarketingSDK::Dummy
