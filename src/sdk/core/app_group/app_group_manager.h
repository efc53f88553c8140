#pragma once

#include "sdk/core/app_group/app_group_platform_base.h"
#include "sdk/core/manager_base.h"

namespace Tovarin::MarketingSDK::Core::AppGroup {

/// The way to the values that the maker's apps on this device share.
class AppGroupManager : public ManagerBase {
public:
    static constexpr const char* DummyPlatformTypeName = "Tovarin.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform";

    AppGroupManager(const Engine::Ref<Engine::Component>& monoHandler, Core::Settings& settings);

    void Initialize(bool, bool, TimePoint) override { _platform->Initialize(); }
    void OnDataSharableChanged(bool) override {}

    StringList GetKeys() const { return _platform->GetKeys(); }
    bool SetValue(const std::string& key, const std::string& value) { return _platform->SetValue(key, value); }
    std::optional<std::string> GetValue(const std::string& key) const { return _platform->GetValue(key); }
    void Remove(const std::string& key) { _platform->Remove(key); }
    void RemoveAll() { _platform->RemoveAll(); }

private:
    std::unique_ptr<AppGroupPlatformBase> _platform;
};

} // namespace Tovarin::MarketingSDK::Core::AppGroup
