#pragma once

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
