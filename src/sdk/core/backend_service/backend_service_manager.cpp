#include "sdk/core/backend_service/backend_service_manager.h"

#include "sdk/core/settings.h"
#include "sdk/core/utilities/generic_utilities.h"

namespace Tovarin::MarketingSDK::Core::BackendService {

BackendServiceManager::BackendServiceManager(const Engine::Ref<Engine::Component>& monoHandler,
                                             Core::Settings& settings)
    : ManagerBase(monoHandler, settings, ManagerInitializeTime::InternetConnected),
      _platform(Utilities::GenericUtilities::CreateModulePlatform<BackendServicePlatformBase>(
          ModuleType::BackendService, DummyPlatformTypeName, monoHandler, settings)) {
    Relay(_platform->OnUserDataUpdated, OnUserDataUpdated);
    Relay(_platform->OnConnected, OnConnected);
    SDKLog::Info("Backend Service Manager created.", ".ctor");
}

void BackendServiceManager::Initialize(bool dataSharable, bool /*isFirstSession*/, TimePoint /*firstSessionTime*/) {
    SDKLog::Info("Initializing Backend Service Manager.", "Initialize");
    _platform->OnInitializeFinished.Subscribe(this, &BackendServiceManager::InitializeFinished);
    _platform->Initialize(dataSharable);
}

void BackendServiceManager::OnDataSharableChanged(bool dataSharable) {
    ShareIfInitialized(*_platform, dataSharable);
}

void BackendServiceManager::ForceInitialize(const std::function<void(bool)>& onComplete) {
    SDKLog::Info("Forced Initializing Backend Service Manager.", __func__);
    _platform->OnInitializeFinished.Subscribe(this, &BackendServiceManager::InitializeFinished);
    _platform->ForceInitialize(onComplete);
}

void BackendServiceManager::InitializeFinished() {
    _platform->OnInitializeFinished.Unsubscribe(this, &BackendServiceManager::InitializeFinished);
    OnInitialized.Raise();
}

} // namespace Tovarin::MarketingSDK::Core::BackendService
