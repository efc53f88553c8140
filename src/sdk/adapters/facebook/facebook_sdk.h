#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Production::FacebookCoreModule {

/// What the Facebook adapter expects of its service, which reads its keys from a configuration of its own.
class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    /// Calls back on the main thread, whether or not the start succeeded.
    virtual void Init(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const Core::Parameters& parameters) = 0;

    virtual void SetAutoLogAppEventsEnabled(bool isEnabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool isEnabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool isEnabled) = 0;
};

} // namespace Tovarin::MarketingSDK::Production::FacebookCoreModule
