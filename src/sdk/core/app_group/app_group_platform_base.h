#pragma once

#include "sdk/core/platform_base.h"

namespace Tovarin::MarketingSDK::Core::AppGroup {

/// The contract of a key-value store that the maker's apps on one device share.
class AppGroupPlatformBase : public PlatformBase {
public:
    using Factory = std::function<std::unique_ptr<AppGroupPlatformBase>(Core::Settings&)>;

    explicit AppGroupPlatformBase(Core::Settings& settings) : PlatformBase({}, settings) {}

    virtual void Initialize() = 0;
    virtual StringList GetKeys() const = 0;
    virtual bool SetValue(const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual void RemoveAll() = 0;
};

} // namespace Tovarin::MarketingSDK::Core::AppGroup
