#pragma once

#include "game/core/levels/level_types.h"

#include <boost/describe/class.hpp>

#include <compare>
#include <memory>

namespace Jestrum {

/// A level as the level order knows it; the files are in assets/LevelData. A mini-game that needs more derives from it.
struct LevelData {
    virtual ~LevelData() = default;

    int levelID = 0;
    /// Never chosen at random.
    bool isTutorial = false;
    MiniGamePrefabType cardGamePrefabType = MiniGamePrefabType::CardGameRoom;
    /// Reached only through the pack meter.
    bool isBonusLevel = false;

    int LevelID() const { return levelID; }
    bool IsTutorial() const { return isTutorial; }
    MiniGamePrefabType CardGamePrefabType() const { return cardGamePrefabType; }
    bool IsBonusLevel() const { return isBonusLevel; }

    std::weak_ordering operator<=>(const LevelData& other) const { return levelID <=> other.levelID; }
};
BOOST_DESCRIBE_STRUCT(LevelData, (), (levelID, isTutorial, cardGamePrefabType, isBonusLevel))

using LevelDataHandle = std::shared_ptr<const LevelData>;

} // namespace Jestrum
