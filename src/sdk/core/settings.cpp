/*
 * Resolves settings that need more than a field read: a name with a fallback, a joined server
 * list, and loading from a named config file.
 */
#include "sdk/core/settings.h"

#include "engine/platform/device_info.h"
#include "engine/platform/json.h"

namespace Tovarin::MarketingSDK::Core {

std::string Settings::OverrideAppName() const {
    return _overrideAppName.empty() ? Engine::DeviceInfo::Current().appName : _overrideAppName;
}

std::vector<TovarinBackendServerConfig> Settings::GetTovarinBackendServerConfigs() const {
    // Production is put in first, so it is entry 0 and the development servers follow in their own
    // order; with none configured the list still has one entry.
    std::vector<TovarinBackendServerConfig> servers = {
        {ProductionServerName, SDKConfigs.TovarinBackendProdUrl, SDKConfigs.TovarinBackendProdApiKey}};
    servers.insert(servers.end(), TovarinBackendDevServerConfigs.begin(), TovarinBackendDevServerConfigs.end());
    return servers;
}

std::unique_ptr<Settings> Settings::Load(std::string_view name) {
    const std::string file = std::string(name) + ".json";
    // Existence is checked before loading, so a missing file gives null, which the caller must
    // test for. The name comes without its extension: "abc" looks for "abc.json".
    return Engine::Config::Has(file) ? std::make_unique<Settings>(Engine::LoadConfig<Settings>(file)) : nullptr;
}

} // namespace Tovarin::MarketingSDK::Core
