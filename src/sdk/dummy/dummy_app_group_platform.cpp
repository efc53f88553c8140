#include "sdk/dummy/dummy_app_group_platform.h"

#include "engine/platform/stored_settings.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tovarin::MarketingSDK::Dummy::AppGroup {

namespace StoredSettings = Engine::StoredSettings;

Core::StringList DummyAppGroupPlatform::GetKeys() const {
    const std::string holder = StoredSettings::GetString(PLAYERPREF_KEY_HOLDER_KEY);
    const std::vector<std::string_view> keys = Engine::SplitText(holder, ',');

    // The list begins with the empty key, as the stored text begins with a comma.
    return keys.empty() ? Core::StringList{""} : Core::StringList(keys.begin(), keys.end());
}

bool DummyAppGroupPlatform::SetValue(const std::string& key, const std::string& value) {
    StoredSettings::SetString(key, value);
    if (!HasKey(key)) {
        StoredSettings::SetString(PLAYERPREF_KEY_HOLDER_KEY,
                                  StoredSettings::GetString(PLAYERPREF_KEY_HOLDER_KEY) + "," + key);
    }
    return true;
}

std::optional<std::string> DummyAppGroupPlatform::GetValue(const std::string& key) const {
    // The values share their keys with the settings' own readers (the consent keeps its number under the key it
    // shares), so a value is read as text whatever kind it holds.
    return HasKey(key) ? StoredSettings::GetAsText(key) : std::nullopt;
}

void DummyAppGroupPlatform::Remove(const std::string& key) {
    Core::StringList keys = GetKeys();
    if (std::erase(keys, key) > 0) {
        StoredSettings::DeleteKey(key);
        StoredSettings::SetString(PLAYERPREF_KEY_HOLDER_KEY, fmt::format("{}", fmt::join(keys, ",")));
    }
}

void DummyAppGroupPlatform::RemoveAll() {
    std::ranges::for_each(GetKeys(), StoredSettings::DeleteKey);
    StoredSettings::DeleteKey(PLAYERPREF_KEY_HOLDER_KEY);
}

bool DummyAppGroupPlatform::HasKey(const std::string& key) const {
    return std::ranges::count(GetKeys(), key) > 0;
}

} // namespace Tovarin::MarketingSDK::Dummy::AppGroup
