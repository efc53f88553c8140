/*
 * An interface that names the platform class to use for each kind of service. It hands out plain
 * strings and looks nothing up, so the compiler can't catch a misspelt name.
 */
#pragma once

#include "sdk/core/common_types.h"

namespace Tovarin::MarketingSDK::Core {

/// A choice of platform classes, by their full type names.
class ISDKPlatformSetBase {
public:
    virtual ~ISDKPlatformSetBase() = default;

    // Analytics alone returns a list, so several of its platforms can be chosen together, while
    // the other kinds name one each.
    virtual StringList GetAnalyticsPlatformTypeNames() const = 0;
    virtual std::string GetAdsPlatformTypeName() const = 0;
    virtual std::string GetAppTrackingPlatformTypeName() const = 0;
    virtual std::string GetRemoteConfigPlatformTypeName() const = 0;
    virtual std::string GetGDPRPlatformTypeName() const = 0;
    virtual std::string GetATTPlatformTypeName() const = 0;
    virtual std::string GetAppGroupPlatformTypeName() const = 0;
    virtual std::string GetLocalNotificationPlatformTypeName() const = 0;
    virtual std::string GetRemoteNotificationPlatformTypeName() const = 0;
};

} // namespace Tovarin::MarketingSDK::Core
