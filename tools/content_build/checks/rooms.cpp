/*
 * Checks that models load and that rooms can be furnished and seated. The looks are read first,
 * because the objects of a room are checked against them by id and level. Within a file, the first
 * broken rule throws and ends the visit, so a room joins the map of rooms only after passing its
 * checks. The seat count runs last, over the rooms in their playing order, and relies on what
 * those checks proved.
 */
#include "checks.h"
#include "read_record.h"

#include "../content_source.h"
#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/platform/json.h"
#include "scenes/room/room_files.h"

#include <set>

namespace ContentBuild {
namespace {

namespace fs = std::filesystem;
using namespace Jestrum::Scenes;
using Engine::Error;

constexpr int FirstStoolCount = 4;

/// By object id and level.
using Looks = std::map<std::pair<int, int>, LookFile>;

// Throws where other checks call Reject, so the code after it may rely on the condition.
void Require(bool condition, const std::string& problem) {
    if (!condition) {
        throw Error("{}", problem);
    }
}

Looks ReadLooks(ContentSource& source) {
    Looks looks;
    source.ForEachJson("Unlockables", [&](const fs::path&, const nlohmann::json& json) {
        const auto look = Read<LookFile>(json);
        const auto slotCount = std::ssize(Engine::Assets::LoadModel(look.model)->materials);
        // A look without bulb slots is checked as if it named slot 0 twice, so its model needs at
        // least one material.
        for (const int slot : look.bulbSlots.value_or(std::array{0, 0})) {
            Require(slot >= 0 && slot < slotCount, fmt::format("its model has no material slot {}", slot));
        }
        // Reached only by a look whose slots are sound; a room object that needs a failed one is
        // told that it has no model for that level.
        looks[{look.id, look.level}] = look;
    });
    return looks;
}

void CheckObject(const ContentSource& source, const RoomObject& object, const Looks& looks) {
    const Jestrum::Idle::IdleUnlockablePreset& preset = object.preset;
    const std::string name = fmt::format("the object {}", preset.id);
    const bool carriesThings = preset.isTable || preset.isBookStand;

    // Tables, book stands and stools must be there from level 1. Other objects may start at 0.
    Require(preset.startLevel >= (carriesThings || object.isStools ? 1 : 0) && preset.startLevel <= preset.maxLevel,
            name + " has a start level out of range");
    Require(source.HasPicture(preset.buttonIcon), name + " has no picture for its button");
    // Prices are counted up to the highest level, whatever the start level: starting at 2 with a
    // maximum of 3 still takes three prices. A price of 0 is allowed, and an object that is always
    // rewarded needs none.
    Require(preset.isAlwaysRewarded || (std::ssize(preset.prices) >= preset.maxLevel &&
                                        std::ranges::none_of(preset.prices, [](int price) { return price < 0; })),
            name + " needs a price for every level");

    // Level 0 needs no model. An object from 0 to 3 needs looks for 1, 2 and 3, one from 2 to 3
    // only for 2 and 3.
    for (int level = std::max(preset.startLevel, 1); level <= preset.maxLevel; ++level) {
        const auto look = looks.find({preset.id, level});
        Require(look != looks.end(), fmt::format("{} has no model for level {}", name, level));

        const auto& nodes = Engine::Assets::LoadModel(look->second.model)->nodes;
        Require(!carriesThings || std::ranges::count(nodes, CenterNode, &Engine::Model::Node::name) > 0,
                fmt::format("the model {} needs a node named {}", look->second.model, CenterNode));
    }
}

void CheckRoom(const ContentSource& source, const RoomFile& room) {
    const auto count = [&](auto isKind) { return std::ranges::count_if(room.objects, isKind); };
    Require(count([](const RoomObject& object) { return object.preset.isTable; }) == 1, "it needs one table");
    Require(count([](const RoomObject& object) { return object.preset.isBookStand; }) == 1, "it needs one book stand");
    Require(count([](const RoomObject& object) { return object.isStools; }) == 1, "it needs one object of stools");
    Require(source.HasPicture(room.picture), "there is no picture named " + room.picture);
    for (const std::string& model : room.models) {
        Require(Engine::Assets::HasModel(model), "there is no model named " + model);
    }
}

// The room must have passed CheckRoom, which proves that there is an object of stools; the search
// result is used without a test. With 2 stools per upgrade and levels 1 to 3, it returns 2 * (3 -
// 1) = 4.
int SeatsAddedBy(const RoomFile& room) {
    const auto& stools = std::ranges::find_if(room.objects, &RoomObject::isStools)->preset;
    return stools.stoolUpgradeCount * (stools.maxLevel - stools.startLevel);
}

} // namespace

void CheckModels(ContentSource& source) {
    source.ForEachJson("models", [](const fs::path& file, const nlohmann::json&) {
        // A file in a folder of parts may lean on the palette and the nodes of whoever includes it.
        if (std::find(file.begin(), file.end(), "parts") == file.end()) {
            // Loading is the check. The name is the path below the folder without its extension:
            // models/a/b.json loads as a/b.
            Engine::Assets::LoadModel(file.lexically_relative("models").replace_extension().generic_string());
        }
    });
}

void CheckRooms(ContentSource& source) {
    const Looks looks = ReadLooks(source);
    std::map<int, std::pair<fs::path, RoomFile>> rooms;
    // Shared by all rooms, so an object id must be unique across them, not just within its own
    // room.
    std::set<int> objectIds;

    source.ForEachJson("IdleEnvironments", [&](const fs::path& file, const nlohmann::json& json) {
        const auto room = Read<RoomFile>(json);
        CheckRoom(source, room);
        for (const RoomObject& object : room.objects) {
            Require(objectIds.insert(object.preset.id).second,
                    fmt::format("the object id {} is taken", object.preset.id));
            CheckObject(source, object, looks);
        }
        // Comes last, so that the map holds only rooms that passed.
        Require(rooms.try_emplace(room.id, file, room).second, fmt::format("another room has the id {}", room.id));
    });

    int stoolCount = FirstStoolCount;
    for (const int id : RoomOrder) {
        const auto found = rooms.find(id);
        if (found == rooms.end()) {
            source.Reject("IdleEnvironments", fmt::format("there is no sound room with the id {}", id));
            continue;
        }

        const auto& [file, room] = found->second;
        // The count carries over from room to room and includes this room's own upgrades. If the
        // first room adds 4 and the second 2, they need 4 + 4 = 8 and 8 + 2 = 10 anchors. A room
        // that was not found adds nothing.
        stoolCount += SeatsAddedBy(room);
        if (std::ssize(room.stools) < stoolCount) {
            source.Reject(file, fmt::format("it needs anchors for {} stools", stoolCount));
        }
    }
}

} // namespace ContentBuild
