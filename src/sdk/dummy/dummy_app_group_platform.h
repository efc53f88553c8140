#pragma once

#include "sdk/core/app_group/app_group_platform_base.h"

namespace Tovarin::MarketingSDK::Dummy::AppGroup {

/// Shares with nobody: the values are stored settings, and one more setting lists their keys.
class DummyAppGroupPlatform : public Core::AppGroup::AppGroupPlatformBase {
public:
    using AppGroupPlatformBase::AppGroupPlatformBase;

    static constexpr const char* PLAYERPREF_KEY_HOLDER_KEY = "DummyAppGroupPlatformKeyHolder";

    void Initialize() override {}
    Core::StringList GetKeys() const override;
    bool SetValue(const std::string& key, const std::string& value) override;
    std::optional<std::string> GetValue(const std::string& key) const override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;

    bool HasKey(const std::string& key) const;
};

} // namespace Tovarin::MarketingSDK::Dummy::AppGroup
