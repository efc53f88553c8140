#include "engine/platform/stored_counters.h"

#include "engine/core/bounds.h"
#include "engine/platform/stored_settings.h"

#include <algorithm>

namespace Engine::StoredCounters {

int Get(std::string_view key, int most) {
    return Bounds::Hold(StoredSettings::GetInt(key), 0, most, key, "settings.json");
}

void Set(std::string_view key, int count, int most) {
    StoredSettings::SetInt(key, std::clamp(count, 0, most));
}

std::optional<int> Increment(std::string_view key, int most) {
    const int count = Get(key, most);
    const int next = Bounds::Next(count, most);
    // A count held at the top is stored so, and warns no more.
    StoredSettings::SetInt(key, next);
    return next != count ? std::optional(next) : std::nullopt;
}

} // namespace Engine::StoredCounters
