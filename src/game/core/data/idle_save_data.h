#pragma once

#include "engine/core/range.h"
#include "game/core/data/global_save_data.h"
#include "utilities/save/save_attributes.h"

#include <limits>
#include <map>
#include <optional>
#include <utility>

namespace Jestrum::Idle {

/// What the content lets the room's stored fields hold, from the room order in use and the rooms of the catalog. The
/// room in the scene knows it before the save is loaded; where there is none, nothing is known.
struct RoomContent {
    /// Rooms in the order in use.
    int rooms = 0;
    /// The stools that every room has a place for.
    int stoolPlaces = 0;
    /// Each room object's start level and top level, by its id.
    std::map<int, std::pair<int, int>> levels;

    /// Of the room in the scene, or nothing.
    static const RoomContent* InScene();

    // The ends that the content gives each stored field of the room, as their rows ask.
    static std::optional<Engine::Range::Of::Ends> Positions(std::int64_t entry);
    static std::optional<Engine::Range::Of::Ends> Levels(std::int64_t id);
    static std::optional<Engine::Range::Of::Ends> Stools(std::int64_t entry);
};

struct IdleUnlockableSaveData {
    /// Far above the levels of any room object: what holds the level of an object that the content does not have.
    static constexpr int MostLevels = 1'000;
    static constexpr Engine::Range::Of Ranges[] = {
        {.field = "level", .least = 0, .most = MostLevels, .content = &RoomContent::Levels}};

    int id = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(IdleUnlockableSaveData, (), (id, level))

/// Which room the player is in, and how far each object of every room has been upgraded.
struct IdleSaveData {
    static constexpr Tovarin::Utility::GenericUtilities::SaveDefinitionClassAttribute SaveDefinition{};
    /// Far above the rooms of any room order: what holds the index while no room order is known.
    static constexpr int MostRooms = 1'000;
    static constexpr int NotStored = -1;
    /// Below any count: a negative stool count is no count of its own, and is taken from the coins' save.
    static constexpr int NoCount = std::numeric_limits<int>::min();
    // Each is held to what the content has, on loading and in a run alike: the index to the room order in use, the
    // stools to the places of every room, an object's level from its start to its top.
    static constexpr Engine::Range::Of Ranges[] = {
        {.field = "CurrentIdleEnvironmentIndex", .least = 0, .most = MostRooms - 1, .content = &RoomContent::Positions},
        {.field = "StoolCount", .least = NoCount, .most = GlobalSaveData::MostStools, .content = &RoomContent::Stools}};

    /// A position in the room order.
    static inline int CurrentIdleEnvironmentIndex = 0;
    /// By room-object id.
    static inline std::map<int, IdleUnlockableSaveData> UnlockablesData;
    /// Stools, and so seats for the crowd, in every room. Kept with the stools' level, so that the stool upgrade is
    /// stored in one file with what it adds. NotStored in a save from before the seats were kept here.
    static inline int StoolCount = NotStored;
    /// The room at the index is complete and its completion has been reported: stored with the upgrade that completes
    /// it. While another room follows, the next room's notice is owed until it is shown; the index then moves on and
    /// this is cleared, in one store. A room that stays complete where it stood without it is from an earlier save.
    static inline bool IsCurrentRoomCompleted = false;

    /// A save from before keeps its seats with the coins (GlobalSaveData::StoolCount), where an earlier build still
    /// reads them: they are taken from there once, held by this field's row (a negative there is 0), and kept here
    /// from then on; that copy is set to this one at every load and every change, and has no row of its own. While
    /// the coins' save cannot be read, the seats are its defaults, which are never stored as the player's.
    static void OnLoaded();
};
BOOST_DESCRIBE_STRUCT(IdleSaveData, (),
                      (CurrentIdleEnvironmentIndex, UnlockablesData, StoolCount, IsCurrentRoomCompleted))

} // namespace Jestrum::Idle
