/*
 * Derives the limits of the stored room fields from the room in the scene, and takes over the seat
 * count of an older save. The three range functions each start from InScene and return nothing
 * when no content is known.
 */
#include "game/core/data/idle_save_data.h"

#include "engine/scene/scene.h"
#include "game/core/room/idle_environment_controller.h"
#include "utilities/save/save_manager.h"

namespace Jestrum::Idle {

using Ends = Engine::Range::Of::Ends;

const RoomContent* RoomContent::InScene() {
    const Engine::Ref<IdleEnvironmentController> room = Engine::Scene::FindFirst<IdleEnvironmentController>();
    return room ? room->Content() : nullptr;
}

std::optional<Ends> RoomContent::Positions(std::int64_t /*entry*/) {
    const RoomContent* content = InScene();
    // With no rooms the upper end would be -1, below the lower one. Three rooms give 0 to 2.
    if (content == nullptr || content->rooms == 0) {
        return std::nullopt;
    }
    return Ends{0, static_cast<double>(content->rooms - 1)};
}

std::optional<Ends> RoomContent::Levels(std::int64_t id) {
    const RoomContent* content = InScene();
    // The map is keyed by int, so a wider id is turned away before the cast could change it into
    // another object's id.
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
    // The lower end is -1, not 0, so that NotStored survives the range and OnLoaded can still
    // recognise it.
    return Ends{IdleSaveData::NotStored, static_cast<double>(content->stoolPlaces)};
}

void IdleSaveData::OnLoaded() {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    // Zero is a real count and stays.
    if (StoolCount >= 0) {
        return;
    }
    // By this field's own row, as if it had been loaded here.
    StoolCount = Engine::Range::HoldTo<int>(Engine::Range::For<IdleSaveData>("StoolCount"), GlobalSaveData::StoolCount,
                                            "Jestrum.Idle.IdleSaveData.StoolCount", "the stored save");
    if (SaveManager::IsHeldBack(typeid(GlobalSaveData))) {
        const std::type_index room[] = {typeid(IdleSaveData)};
        SaveManager::HoldBack(room, "the seats that it keeps from before are in a save that could not be loaded");
    }
}

} // namespace Jestrum::Idle
