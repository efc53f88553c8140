/*
 * Imitates a remote fetch with a timed routine that reports readiness first and the fetch second,
 * without setting any value.
 */
#pragma once

#include "sdk/core/remote_config/remote_config_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::RemoteConfig {

/// Takes the time of a real fetch, and leaves every remote value at its default.
class DummyRemoteConfigPlatform : public Core::RemoteConfig::RemoteConfigPlatformBase {
public:
    using RemoteConfigPlatformBase::RemoteConfigPlatformBase;

    std::string PlatformID() const override { return "Dummy"; }
    // Only starts the routine; neither report has been made when this returns.
    void Initialize(bool) override { _monoHandler->StartRoutine(PretendToFetch()); }
    void DataSharableChanged(bool) override {}
    void OnNetworkReachabilityChanged(Core::NetworkReachability, Core::NetworkReachability) override {}

private:
    static constexpr float StepSeconds = 1.0F;

    // Readiness comes after 1 second and the fetch after 2 in all. The routine uses this object
    // after each wait, so the object has to outlive it.
    Engine::Routine PretendToFetch() {
        co_await Engine::Seconds(StepSeconds);
        InitializeFinished();
        co_await Engine::Seconds(StepSeconds);
        RemoteFetched();
    }
};

} // namespace Tovarin::MarketingSDK::Dummy::RemoteConfig
