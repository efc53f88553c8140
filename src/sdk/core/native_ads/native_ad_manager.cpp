/*
 * Passes native-ad calls on to one platform object and sends that platform's events back out
 * through the manager's own. The constructor creates the platform and connects the events before
 * anything can be started. Initialize only starts the platform; whether it came up is learned from
 * OnReady or OnFailed.
 */
#include "sdk/core/native_ads/native_ad_manager.h"

#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::NativeAds {

NativeAdManager::NativeAdManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::SDKInitialize, OneFrame),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<NativeAdPlatformBase>(
          ModuleType::NativeAd, DummyPlatformTypeName, monoHandler, settings)) {
    // These lines need the platform to exist already, which the initializer list sees to. An event
    // added to both classes stays silent on the manager until it gets a line here.
    Relay(_platform->OnUserMessageAdded, OnUserMessageAdded);
    Relay(_platform->OnChannelImpressionEarned, OnChannelImpressionEarned);
    Relay(_platform->OnChannelEmpty, OnChannelEmpty);
    Relay(_platform->OnChannelPlaybackStarted, OnChannelPlaybackStarted);
    Relay(_platform->OnChannelPlaybackCompleted, OnChannelPlaybackCompleted);
    Relay(_platform->OnReady, OnReady);
    Relay(_platform->OnFailed, OnFailed);
    Relay(_platform->OnPlaybackStarted, OnPlaybackStarted);
    Relay(_platform->OnPlaybackEmpty, OnPlaybackEmpty);
}

// The session arguments are ignored, as the platform's contract takes only dataSharable.
void NativeAdManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Native Ad Manager.", "Initialize");
    _platform->Initialize(dataSharable);
}

void NativeAdManager::OnDataSharableChanged(bool dataSharable) {
    _platform->DataSharableChanged(dataSharable);
}

void NativeAdManager::PlayFallbackIfNeeded() {
    SDKLog::Info("PlayFallbackIfNeeded is trigged.", "PlayFallbackIfNeeded");
    _platform->PlayFallbackIfNeeded();
}

void NativeAdManager::PlayDefaultClip() {
    SDKLog::Info("Default Clip played.", "PlayDefaultClip");
    _platform->PlayDefaultClip();
}

// Both arguments are strings, so a swapped pair would compile: tags come first, as in the
// contract.
void NativeAdManager::ResetTags(const std::string& tags, const std::string& channelName) {
    SDKLog::Info("Reset tags for " + channelName, "ResetTags");
    _platform->ResetTags(tags, channelName);
}

void NativeAdManager::Resync(const std::string& channelName) {
    SDKLog::Info("Resync " + channelName, "Resync");
    _platform->Resync(channelName);
}

} // namespace Tovarin::MarketingSDK::Core::NativeAds
