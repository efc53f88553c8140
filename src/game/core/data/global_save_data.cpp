#include "game/core/data/global_save_data.h"

#include "game/core/services/reports.h"
#include "utilities/save/save_manager.h"

void GlobalSaveData::SetLevel(int level) {
    _level = level;
    Jestrum::Reports::UpdateLevel(level);
}

void GlobalSaveData::Store() {
    Tovarin::Utility::GenericUtilities::SaveManager::SaveClassAtFrameEnd(typeid(GlobalSaveData));
}
