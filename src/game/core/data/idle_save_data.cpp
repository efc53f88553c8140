#include "game/core/data/idle_save_data.h"

#include "utilities/save/save_manager.h"

void Jestrum::Idle::IdleSaveData::OnLoaded() {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    if (StoolCount >= 0) {
        return;
    }
    StoolCount = GlobalSaveData::StoolCount;
    if (SaveManager::IsHeldBack(typeid(GlobalSaveData))) {
        const std::type_index room[] = {typeid(IdleSaveData)};
        SaveManager::HoldBack(room, "the seats that it keeps from before are in a save that could not be loaded");
    }
}
