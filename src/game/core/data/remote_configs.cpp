#include "game/core/data/remote_configs.h"

#include "game/core/data/number_list.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

#include <fmt/format.h>

#include <algorithm>

namespace Jestrum {

namespace {

using Tovarin::MarketingSDK::Core::RemoteConfig::RemoteValueBounds;

/// `fewest` to `most` whole numbers, each between `lowest` and `highest`, read as ParseNumberList reads them, in a text
/// with room for as many of the longest numbers, each with its comma, however they are spaced.
void NumberListBetween(const std::string& key, std::string& variable, std::size_t fewest, std::size_t most, int lowest,
                       int highest) {
    const std::size_t longestNumber = fmt::formatted_size("{}", highest) + std::string_view(",").size();
    RemoteValueBounds::AllowLength(key, most * longestNumber);
    RemoteValueBounds::Add<std::string>(key, variable, [=](const std::string& text) {
        const std::vector<int> numbers = ParseNumberList(text);
        return fewest <= numbers.size() && numbers.size() <= most &&
               std::ranges::all_of(numbers, [=](int number) { return lowest <= number && number <= highest; });
    });
}

} // namespace

void BoundRemoteConfigs() {
    constexpr std::size_t MostListEntries = 10'000;
    constexpr int MostPackSteps = 100;
    // The memory board has room for six pairs.
    constexpr int MostMemoryPairs = 6;

    RemoteValueBounds::Within<RemoteConfigs>();
    NumberListBetween("LevelOrder", RemoteConfigs::LevelOrder, 1, MostListEntries, 1, RemoteConfigs::LastLevel);
    NumberListBetween("PackFillSize", RemoteConfigs::PackFillSize, 1, MostListEntries, 1, MostPackSteps);
    NumberListBetween("MemoryDoubleCount", RemoteConfigs::MemoryDoubleCount, 1, MostListEntries, 1, MostMemoryPairs);
}

} // namespace Jestrum
