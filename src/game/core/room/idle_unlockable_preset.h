#pragma once

#include "engine/core/reflection.h"

namespace Jestrum::Idle {

/// The levels, prices and ad rules of one upgradable room object.
struct IdleUnlockablePreset {
    /// No two objects share one, not even in different rooms: saves and models are found by it.
    int id = -1;
    int startLevel = 0;
    int maxLevel = 0;
    /// Entry n buys level n + 1.
    std::vector<int> prices;
    /// Paid by ads alone, and no part of the room's progress.
    bool isAlwaysRewarded = false;
    int maxConsecutiveUpgradeBeforeRewarded = 0;
    /// A picture's name.
    std::string buttonIcon;
    /// Never shown; reports and ad requests call the object this.
    std::string buttonIconText;
    bool isTable = false;
    bool isBookStand = false;
    /// Seats that each upgrade of a stools object adds.
    int stoolUpgradeCount = 0;
};
BOOST_DESCRIBE_STRUCT(IdleUnlockablePreset, (),
                      (id, startLevel, maxLevel, prices, isAlwaysRewarded, maxConsecutiveUpgradeBeforeRewarded,
                       buttonIcon, buttonIconText, isTable, isBookStand, stoolUpgradeCount))

} // namespace Jestrum::Idle
