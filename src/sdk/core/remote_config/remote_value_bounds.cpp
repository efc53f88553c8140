#include "sdk/core/remote_config/remote_value_bounds.h"

#include "engine/core/log.h"

namespace Tovarin::MarketingSDK::Core::RemoteConfig {

bool RemoteValueBounds::Write(const std::string& key, std::string_view text, const std::function<bool()>& write) {
    const auto rule = _rules.find(key);
    if (rule == _rules.end()) {
        return write();
    }

    rule->second->Remember();
    const bool fitsItsType = write();
    if (!rule->second->Accepts()) {
        rule->second->Restore();
        // A launch applies its values twice, the last launch's and then the fetched ones.
        if (_warnedKeys.insert(key).second) {
            Engine::Log::Warning("The remote value \"{}\" = \"{}\" lies outside what the game can play with, and is "
                                 "not taken.",
                                 key, text);
        }
    }
    return fitsItsType;
}

bool RemoteValueBounds::Accepts(const std::string& key) {
    const auto rule = _rules.find(key);
    return rule == _rules.end() || rule->second->Accepts();
}

} // namespace Tovarin::MarketingSDK::Core::RemoteConfig
