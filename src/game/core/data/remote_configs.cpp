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
    constexpr int LowestFrameRate = 15;
    constexpr int HighestFrameRate = 240;
    constexpr int LastLevel = 100'000;
    // A turn takes some ten seconds; ten of them are a long game already.
    constexpr int MostRounds = 10;
    constexpr float LargestCoef = 10.0F;
    constexpr std::size_t MostListEntries = 10'000;
    constexpr int MostPackSteps = 100;
    // The memory board has room for six pairs.
    constexpr int MostMemoryPairs = 6;
    constexpr int MostCoinsPerLevel = 100'000;
    constexpr int FullestFunnyBar = 100'000;
    constexpr int SecondsPerHour = 3600;
    constexpr float SecondsPerMinute = 60.0F;
    constexpr float SecondsPerDay = 86'400.0F;

    RemoteValueBounds::Between("TargetFrameRate", RemoteConfigs::TargetFrameRate, LowestFrameRate, HighestFrameRate);
    RemoteValueBounds::Between("PerformanceMinFPS", RemoteConfigs::PerformanceMinFPS, 0, HighestFrameRate);
    RemoteValueBounds::Between("RateUsAfterLevel", RemoteConfigs::RateUsAfterLevel, 1, LastLevel);
    RemoteValueBounds::Between("RoundCount", RemoteConfigs::RoundCount, 1, MostRounds);
    RemoteValueBounds::Between("CommonCardCoef", RemoteConfigs::CommonCardCoef, 0.0F, LargestCoef);
    RemoteValueBounds::Between("RareCardCoef", RemoteConfigs::RareCardCoef, 0.0F, LargestCoef);
    RemoteValueBounds::Between("EpicCardCoef", RemoteConfigs::EpicCardCoef, 0.0F, LargestCoef);
    RemoteValueBounds::Between("PlayerPointCoef", RemoteConfigs::PlayerPointCoef, 0.0F, LargestCoef);
    RemoteValueBounds::Between("OpponentPointCoef", RemoteConfigs::OpponentPointCoef, 0.0F, LargestCoef);
    NumberListBetween("LevelOrder", RemoteConfigs::LevelOrder, 1, MostListEntries, 1, LastLevel);
    NumberListBetween("PackFillSize", RemoteConfigs::PackFillSize, 1, MostListEntries, 1, MostPackSteps);
    RemoteValueBounds::Between("MoneyAmountPerLevel", RemoteConfigs::MoneyAmountPerLevel, 0, MostCoinsPerLevel);
    NumberListBetween("MemoryDoubleCount", RemoteConfigs::MemoryDoubleCount, 1, MostListEntries, 1, MostMemoryPairs);
    RemoteValueBounds::Between("OldFunnyBarMaxNumber", RemoteConfigs::OldFunnyBarMaxNumber, 1, FullestFunnyBar);
    RemoteValueBounds::Between("CheckInternetFrequency", RemoteConfigs::CheckInternetFrequency, 1, SecondsPerHour);
    RemoteValueBounds::Between("interAfterPauseDelay", RemoteConfigs::interAfterPauseDelay, 0.0F, SecondsPerMinute);
    RemoteValueBounds::Between("interAfterPauseTimeThreshold", RemoteConfigs::interAfterPauseTimeThreshold, 0.0F,
                               SecondsPerDay);
    RemoteValueBounds::Between("inactiveTimeThreshold", RemoteConfigs::inactiveTimeThreshold, 1.0F,
                               static_cast<float>(SecondsPerHour));
}

} // namespace Jestrum
