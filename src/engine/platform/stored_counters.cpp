#include "engine/platform/stored_counters.h"

#include "engine/core/range.h"
#include "engine/platform/stored_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::StoredCounters {

int Get(std::string_view key, int most) {
    // A count written as a real, or as a whole number beyond what the settings hold as one, is a count all the same.
    const float real = StoredSettings::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (const std::optional<int> whole = Range::WholeOf<int>(real)) {
        return Range::Hold(*whole, 0, most, key, "settings.json");
    }
    return Range::Hold(StoredSettings::GetInt(key), 0, most, key, "settings.json");
}

void Set(std::string_view key, int count, int most) {
    StoredSettings::SetInt(key, std::clamp(count, 0, most));
}

std::optional<int> Increment(std::string_view key, int most) {
    const int count = Get(key, most);
    const int next = Range::Next(count, most);
    // A count held at the top is stored so, and warns no more.
    StoredSettings::SetInt(key, next);
    return next != count ? std::optional(next) : std::nullopt;
}

} // namespace Engine::StoredCounters
