#pragma once

#include "game/core/levels/level_data.h"

namespace Jestrum {

/// The level asset of the pack-selection game.
struct PackSelectionLevelData : LevelData {};
BOOST_DESCRIBE_STRUCT(PackSelectionLevelData, (LevelData), ())

} // namespace Jestrum
