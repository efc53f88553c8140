#pragma once

#include "engine/core/range.h"
#include "game/core/data/global_save_data.h"
#include "utilities/save/save_attributes.h"

#include <map>

namespace Jestrum::Idle {

struct IdleUnlockableSaveData {
    /// Far above the levels of any room object; a preset's own levels are held where the object is built.
    static constexpr int MostLevels = 1'000;
    static constexpr Engine::Range::Of Ranges[] = {{"level", 0, MostLevels}};

    int id = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(IdleUnlockableSaveData, (), (id, level))

/// Which room the player is in, and how far each object of every room has been upgraded.
struct IdleSaveData {
    static constexpr Tovarin::Utility::GenericUtilities::SaveDefinitionClassAttribute SaveDefinition{};
    /// Far above the rooms of any room order; the order's own length is held where the room is built.
    static constexpr int MostRooms = 1'000;
    static constexpr int NotStored = -1;
    static constexpr Engine::Range::Of Ranges[] = {{"CurrentIdleEnvironmentIndex", 0, MostRooms - 1},
                                                   {"StoolCount", NotStored, GlobalSaveData::MostStools}};

    /// A position in the room order.
    static inline int CurrentIdleEnvironmentIndex = 0;
    /// By room-object id.
    static inline std::map<int, IdleUnlockableSaveData> UnlockablesData;
    /// Stools, and so seats for the crowd, in every room. Kept with the stools' level, so that the stool upgrade is
    /// stored in one file with what it adds. NotStored in a save from before the seats were kept here.
    static inline int StoolCount = NotStored;

    /// A save from before keeps its seats with the coins (GlobalSaveData::StoolCount), where an earlier build still
    /// reads them: they are taken from there once, and kept here from then on. While the coins' save cannot be read,
    /// the seats are its defaults, which are never stored as the player's.
    static void OnLoaded();
};
BOOST_DESCRIBE_STRUCT(IdleSaveData, (), (CurrentIdleEnvironmentIndex, UnlockablesData, StoolCount))

} // namespace Jestrum::Idle
