#pragma once

#include "sdk/core/modules/sdk_platform_set.h"

namespace Tovarin::MarketingSDK::Dummy {

/// Adds the dummy of every kind to the platform registry. The SDK cannot start without them.
void RegisterDummyPlatforms();

namespace Utilities {

/// The choice of nothing but dummies.
class DummySDKPlatformSet : public Core::ISDKPlatformSetBase {
public:
    Core::StringList GetAnalyticsPlatformTypeNames() const override;
    std::string GetAdsPlatformTypeName() const override;
    std::string GetAppTrackingPlatformTypeName() const override;
    std::string GetRemoteConfigPlatformTypeName() const override;
    std::string GetGDPRPlatformTypeName() const override;
    std::string GetATTPlatformTypeName() const override;
    std::string GetAppGroupPlatformTypeName() const override;
    std::string GetLocalNotificationPlatformTypeName() const override;
    std::string GetRemoteNotificationPlatformTypeName() const override;
};

} // namespace Utilities

} // namespace Tovarin::MarketingSDK::Dummy
