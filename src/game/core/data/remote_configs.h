#pragma once

#include "engine/core/range.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Jestrum {

/// The values that the remote configuration may replace while the game is loading. A field's name is its remote key.
struct RemoteConfigs {
    static constexpr std::string_view BuiltInLevelOrder = "1,1,7,1,6,7,1,7,6,1,7,6,1,1,7,6,1,1,6,7,1";

    static inline int TargetFrameRate = 60;
    static inline int PerformanceMinFPS = 40;
    static inline int RateUsAfterLevel = 3;

    /// Turns of one meme-card game.
    static inline int RoundCount = 3;
    static inline float CommonCardCoef = 1.0F;
    static inline float RareCardCoef = 1.1F;
    static inline float EpicCardCoef = 1.25F;
    static inline float PlayerPointCoef = 2.0F;
    static inline float OpponentPointCoef = 1.9F;
    static inline bool IsInterAfterRoundOne = true;

    /// Level ids in play order.
    static inline std::string LevelOrder{BuiltInLevelOrder};
    /// Steps of the pack meter for each pack.
    static inline std::string PackFillSize = "1,1,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,3,3,3,3,3,3,3,3,3";

    static inline bool IsForceTradeRewarded = true;
    static inline bool IsMoreEpicTradeRewarded = true;
    static inline bool IsShuffleTradeCardsRewarded = true;
    static inline int MoneyAmountPerLevel = 100;
    static inline std::string MemoryDoubleCount = "3";

    // These four are copied into DebugOptions after loading.
    static inline bool IsInterAfterRoundTwo = false;
    static inline bool IsOldFunnyBarUI = true;
    static inline int OldFunnyBarMaxNumber = 185;
    static inline bool InternetConnectionCheckerActive = false;

    // Times are in seconds.
    static inline int CheckInternetFrequency = 10;
    static inline float interAfterPauseDelay = 2.0F;
    static inline float interAfterPauseTimeThreshold = 20.0F;
    static inline bool isInterAfterPauseEnabled = false;
    static inline float inactiveTimeThreshold = 10.0F;
    static inline bool isInactiveInterEnabled = false;

    // Where the game can be played; a fetched value outside is not taken. A list's row also bounds how many numbers
    // it holds, as ParseNumberList reads them.
    static constexpr int LowestFrameRate = 15;
    static constexpr int HighestFrameRate = 240;
    static constexpr int LastLevel = 100'000;
    /// A turn takes some ten seconds; ten of them are a long game already.
    static constexpr int MostRounds = 10;
    static constexpr double LargestCoef = 10.0;
    static constexpr int MostCoinsPerLevel = 100'000;
    static constexpr int FullestFunnyBar = 100'000;
    static constexpr int SecondsPerHour = 3600;
    static constexpr double SecondsPerMinute = 60.0;
    static constexpr double SecondsPerDay = 86'400.0;
    static constexpr std::size_t MostListEntries = 10'000;
    static constexpr int MostPackSteps = 100;
    /// The memory board has room for six pairs.
    static constexpr int MostMemoryPairs = 6;
    static constexpr Engine::Range::Of Ranges[] = {
        {"TargetFrameRate", LowestFrameRate, HighestFrameRate},
        {"PerformanceMinFPS", 0, HighestFrameRate},
        {"RateUsAfterLevel", 1, LastLevel},
        {"RoundCount", 1, MostRounds},
        {"CommonCardCoef", 0.0, LargestCoef},
        {"RareCardCoef", 0.0, LargestCoef},
        {"EpicCardCoef", 0.0, LargestCoef},
        {"PlayerPointCoef", 0.0, LargestCoef},
        {"OpponentPointCoef", 0.0, LargestCoef},
        {"MoneyAmountPerLevel", 0, MostCoinsPerLevel},
        {"OldFunnyBarMaxNumber", 1, FullestFunnyBar},
        {"CheckInternetFrequency", 1, SecondsPerHour},
        {"interAfterPauseDelay", 0.0, SecondsPerMinute},
        {"interAfterPauseTimeThreshold", 0.0, SecondsPerDay},
        {"inactiveTimeThreshold", 1.0, SecondsPerHour},
        {"LevelOrder", 1, LastLevel, 1, MostListEntries},
        {"PackFillSize", 1, MostPackSteps, 1, MostListEntries},
        {"MemoryDoubleCount", 1, MostMemoryPairs, 1, MostListEntries},
    };
};
BOOST_DESCRIBE_STRUCT(RemoteConfigs, (),
                      (TargetFrameRate, PerformanceMinFPS, RateUsAfterLevel, RoundCount, CommonCardCoef, RareCardCoef,
                       EpicCardCoef, PlayerPointCoef, OpponentPointCoef, IsInterAfterRoundOne, LevelOrder, PackFillSize,
                       IsForceTradeRewarded, IsMoreEpicTradeRewarded, IsShuffleTradeCardsRewarded, MoneyAmountPerLevel,
                       MemoryDoubleCount, IsInterAfterRoundTwo, IsOldFunnyBarUI, OldFunnyBarMaxNumber,
                       InternetConnectionCheckerActive, CheckInternetFrequency, interAfterPauseDelay,
                       interAfterPauseTimeThreshold, isInterAfterPauseEnabled, inactiveTimeThreshold,
                       isInactiveInterEnabled))

/// Holds every remote value of RemoteConfigs to the range in which the game can be played; a fetched value outside it
/// is not taken. docs/configuration.md lists the ranges.
void BoundRemoteConfigs();

} // namespace Jestrum
