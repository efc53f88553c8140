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

    int ID() const { return id; }
    int StartLevel() const { return startLevel; }
    int MaxLevel() const { return maxLevel; }
    const std::vector<int>& Prices() const { return prices; }
    bool IsAlwaysRewarded() const { return isAlwaysRewarded; }
    int MaxConsecutiveUpgradeBeforeRewarded() const { return maxConsecutiveUpgradeBeforeRewarded; }
    const std::string& ButtonIcon() const { return buttonIcon; }
    const std::string& ButtonIconText() const { return buttonIconText; }
    bool IsTable() const { return isTable; }
    bool IsBookStand() const { return isBookStand; }
    int StoolUpgradeCount() const { return stoolUpgradeCount; }
};
BOOST_DESCRIBE_STRUCT(IdleUnlockablePreset, (),
                      (id, startLevel, maxLevel, prices, isAlwaysRewarded, maxConsecutiveUpgradeBeforeRewarded,
                       buttonIcon, buttonIconText, isTable, isBookStand, stoolUpgradeCount))

} // namespace Jestrum::Idle
