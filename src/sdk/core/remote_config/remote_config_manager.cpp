/*
 * Connects the rest of the SDK to one remote-config platform, which it creates, listens to and
 * passes calls on to. The constructor sets defaults and rules first, then creates the platform and
 * subscribes to its events; Initialize starts the platform later. Platform events come back
 * through the private handlers, which log or check them and raise the manager's own events.
 */
#include "sdk/core/remote_config/remote_config_manager.h"

#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/sdk_log.h"
#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::RemoteConfig {
namespace {

constexpr float LoadingWarningSeconds = 12.0F;

} // namespace

RemoteConfigManager::RemoteConfigManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::InternetConnected) {
    // The defaults must stand before the platform collects them.
    NotificationRemoteConfigs::CopyFrom(settings.notificationPeriodTime);
    // Registered before the platform exists, so that none of its writes can slip past the rules.
    BoundSdkRemoteValues();
    _platform = Utilities::GenericUtilities::CreateModulePlatform<RemoteConfigPlatformBase>(
        ModuleType::RemoteConfig, DummyPlatformTypeName, monoHandler, settings);

    _platform->OnInitializeFinished.Subscribe(this, &RemoteConfigManager::PlatformInitialized);
    _platform->OnRemoteFetched.Subscribe(this, &RemoteConfigManager::PlatformFetched);
    _platform->OnUserABDataUpdated.Subscribe(this, &RemoteConfigManager::PlatformUpdatedABData);
    SDKLog::Info("Remote Config Manager created.", ".ctor");
    _monoHandler->StartRoutine(LoadingCompletedCheck());
}

void RemoteConfigManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Remote Config Manager.", "Initialize");
    // Stored before the platform starts, since PlatformInitialized reads it and would see the old
    // value if the event came during the call below.
    _isStartedWithConsent = dataSharable;
    _platform->Initialize(dataSharable);
}

void RemoteConfigManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_platform, dataSharable);
}

void RemoteConfigManager::SetLoadingCompleted() {
    // The platform's flag is set before the event, so a listener that asks IsLoadingCompleted gets
    // true.
    _platform->SetLoadingCompleted();
    OnLoadingCompleted.Raise();
}

void RemoteConfigManager::PlatformInitialized() {
    ShareRefusalAfterStart(*_platform, _isStartedWithConsent);
}

void RemoteConfigManager::PlatformFetched(bool isInLoading, float fetchTime) {
    constexpr const char* Tag = "RemoteConfigPlatform_OnRemoteFetched";
    // RemoteFetched in the base class sets the flag before it raises the event, so false here
    // means the event was raised some other way. It is logged, and listeners are still told.
    if (!IsRemoteFetched()) {
        SDKLog::Error("IsRemoteFecthed must be true after OnRemoteFetched event.", Tag);
    }
    SDKLog::Info("Remote config fetched.", Tag);
    OnRemoteFetched.Raise(isInLoading, fetchTime);
}

void RemoteConfigManager::PlatformUpdatedABData() {
    SDKLog::Info("Updated UserABData at RemoteConfigManager from remote config platform!",
                 "RemoteConfigPlatform_OnUserABDataUpdated");
    OnUserABDataUpdated.Raise();
}

Engine::Routine RemoteConfigManager::LoadingCompletedCheck() {
    // Waits once, then only warns: loading is not marked as completed on the game's behalf.
    co_await Engine::Seconds(LoadingWarningSeconds);
    if (!IsLoadingCompleted()) {
        SDKLog::Warning("Loading completed flag not set for Remote Config Manager!", "LoadingCompletedCheck");
    }
}

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
