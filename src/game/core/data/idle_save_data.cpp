#include "game/core/data/idle_save_data.h"

#include "engine/scene/scene.h"
#include "game/core/room/idle_environment_controller.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Idle {

using Ends = Engine::Range::Of::Ends;

const RoomContent* RoomContent::InScene() {
    const Engine::Ref<IdleEnvironmentController> room = Engine::Scene::FindFirst<IdleEnvironmentController>();
    if (!room) {
        return nullptr;
    }
    try {
        return room->Content();
    } catch (...) {
        // A room file that cannot be read is the room's own fault, met when it is built; loading goes on whole, held
        // to the far ends as where no room is known.
        return nullptr;
    }
}

std::optional<Ends> RoomContent::Positions(std::int64_t /*entry*/) {
    const RoomContent* content = InScene();
    if (content == nullptr || content->rooms == 0) {
        return std::nullopt;
    }
    return Ends{0, static_cast<double>(content->rooms - 1)};
}

std::optional<Ends> RoomContent::Levels(std::int64_t id) {
    const RoomContent* content = InScene();
    if (content == nullptr || !std::in_range<int>(id)) {
        return std::nullopt;
    }
    const auto levels = content->levels.find(static_cast<int>(id));
    if (levels == content->levels.end()) {
        return std::nullopt;
    }
    return Ends{static_cast<double>(levels->second.first), static_cast<double>(levels->second.second)};
}

std::optional<Ends> RoomContent::Stools(std::int64_t /*entry*/) {
    const RoomContent* content = InScene();
    if (content == nullptr) {
        return std::nullopt;
    }
    return Ends{IdleSaveData::NoCount, static_cast<double>(content->stoolPlaces)};
}

void IdleSaveData::OnLoaded() {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    if (StoolCount < 0) {
        // No count of its own: the seats are those kept with the coins, held to the room's row as a count is.
        const Ends ends = Engine::Range::For<IdleSaveData>("StoolCount").EndsOf();
        const int moved = Engine::Range::Hold<int>(
            GlobalSaveData::StoolCount, 0, static_cast<int>(ends.most),
            fmt::format("{}.StoolCount", Engine::FullTypeName(typeid(GlobalSaveData))), "the stored save");
        if (StoolCount != NotStored) {
            Engine::Range::WarnOfHeldValue(fmt::format("{}.StoolCount", Engine::FullTypeName(typeid(IdleSaveData))),
                                           "the stored save", fmt::format("{}", StoolCount), "0",
                                           fmt::format("{}", ends.most), fmt::format("{}", moved));
        }
        StoolCount = moved;
        if (SaveManager::IsHeldBack(typeid(GlobalSaveData))) {
            const std::type_index room[] = {typeid(IdleSaveData)};
            SaveManager::HoldBack(room, "the seats that it keeps from before are in a save that could not be loaded");
        }
    }
    // The copy that an earlier build reads says what this one shows.
    GlobalSaveData::StoolCount = StoolCount;
}

} // namespace Jestrum::Idle
