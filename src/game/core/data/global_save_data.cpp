#include "game/core/data/global_save_data.h"

#include "game/core/services/reports.h"

void GlobalSaveData::SetLevel(int level) {
    _level = level;
    Jestrum::Reports::UpdateLevel(level);
}
