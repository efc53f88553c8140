/*
 * Declares the manager that stands between the SDK and its remote-config platform. State such as
 * the fetched and completed flags lives in the platform, and the getters read it from there on
 * each call.
 */
#pragma once

#include "sdk/core/manager_base.h"
#include "sdk/core/remote_config/remote_config_platform_base.h"

namespace Tovarin::MarketingSDK::Core::RemoteConfig {

/// Fetches the remote values once the network is reachable. When the game says that its loading has completed, the
/// values are final for this run.
class RemoteConfigManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName =
        "Tovarin.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform";

    Engine::Event<> OnLoadingCompleted;
    // The first argument is true when the fetch ended before loading was completed. The second is
    // passed on unchanged from the platform, in real seconds since its construction.
    Engine::Event<bool /*isInLoading*/, float /*fetchTime*/> OnRemoteFetched;
    Engine::Event<> OnUserABDataUpdated;

    RemoteConfigManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool dataSharable, bool isFirstSession, TimePoint firstSessionTime) override;
    void OnDataSharableChanged(bool dataSharable) override;
    void OnNetworkReachabilityChanged(NetworkReachability previous, NetworkReachability current) override {
        _platform->OnNetworkReachabilityChanged(previous, current);
    }
    void OnDestroy() override { _platform->OnDestroy(); }

    bool IsInitialized() const { return _platform->IsInitialized(); }
    bool IsRemoteFetched() const { return _platform->IsRemoteFetched(); }
    const std::vector<UserABConfigData>& UserAbConfigDataList() const { return _platform->UserAbConfigDataList(); }
    void SetUserProperties(bool isFirstSession, std::int64_t firstSessionTime, const std::string& lastExperimentID) {
        _platform->SetUserProperties(isFirstSession, firstSessionTime, lastExperimentID);
    }

    bool IsLoadingCompleted() const { return _platform->IsLoadingCompleted(); }
    // There is no way back: the platform's flag starts false and is only ever set to true.
    void SetLoadingCompleted();

private:
    void PlatformInitialized();
    void PlatformFetched(bool isInLoading, float fetchTime);
    void PlatformUpdatedABData();
    Engine::Routine LoadingCompletedCheck();

    // Owned here and created in the constructor; the inline methods use it without a null check.
    std::unique_ptr<RemoteConfigPlatformBase> _platform;
    // The consent given to Initialize. OnDataSharableChanged does not update it, so it keeps the
    // starting answer.
    bool _isStartedWithConsent = false;
};

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
