#pragma once

#include "engine/core/range.h"

#include <boost/describe/class.hpp>

#include <limits>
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

    // A fetched value outside its row is not taken. A row bounds only where a value would break the game; a key
    // without one takes any value of its type. A list's row also bounds how many numbers it holds, as
    // ParseNumberList reads them.
    /// Below it a frame is longer than the game clock's longest step (a third of a second), and every time of the
    /// game would run slow.
    static constexpr int LowestFrameRate = 3;
    /// Level ids; a list's length is counted by their digits.
    static constexpr int LastLevel = 100'000;
    /// The points of one card, so that no coefficient can overflow them.
    static constexpr int MostTurnPoints = 100'000;
    /// The totals of a game add up a card of each side in every turn, at most MostTurnPoints each and the dice.
    static constexpr int MostRounds = std::numeric_limits<int>::max() / (2 * MostTurnPoints);
    static constexpr std::size_t MostListEntries = 10'000;
    /// The stored meter holds at most as many steps as levels (GlobalSaveData::MostLevels); a larger pack would
    /// never fill.
    static constexpr int MostPackSteps = 1'000'000;
    /// The memory board has room for six pairs.
    static constexpr int MostMemoryPairs = 6;
    static constexpr int MostInt = std::numeric_limits<int>::max();
    /// A level's coins are held within an int wherever they are added or multiplied.
    static constexpr int MostCoinsPerLevel = MostInt;
    static constexpr Engine::Range::Of Ranges[] = {
        {"TargetFrameRate", LowestFrameRate, MostInt},
        // A game has at least one turn.
        {"RoundCount", 1, MostRounds},
        // The coins paid ahead of their panel count from 0 up; a negative pay would be taken again after a launch.
        {"MoneyAmountPerLevel", 0, MostCoinsPerLevel},
        // It divides the score.
        {"OldFunnyBarMaxNumber", 1, MostInt},
        // At 0 the game would ask every frame.
        {"CheckInternetFrequency", 1, MostInt},
        // At 0 an interstitial would be asked for in every frame without a touch.
        {"inactiveTimeThreshold", 1.0, std::numeric_limits<float>::max()},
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
