#include "game/core/data/global_save_data.h"

#include "game/core/services/reports.h"
#include "utilities/save/save_manager.h"

#include <algorithm>

void GlobalSaveData::SetLevel(int level) {
    _level = level;
    Jestrum::Reports::UpdateLevel(level);
}

void GlobalSaveData::Store() {
    Tovarin::Utility::GenericUtilities::SaveManager::SaveClass(typeid(GlobalSaveData), false);
}

void GlobalSaveData::OnLoaded() {
    const auto hold = [](int& counter, int least, int most) { counter = std::clamp(counter, least, most); };
    hold(_level, 1, MostLevels);
    hold(realLevelCount, 1, MostLevels);
    hold(QuestionIndex, 0, MostLevels);
    hold(CurrentEmojiPuzzleLevel, 0, MostLevels);
    hold(CurrentPackIndex, 0, MostLevels);
    hold(CurrentStep, 0, MostLevels);
    hold(MemoryGamePlayCount, 0, MostLevels);
    hold(StoolCount, 0, MostStools);
    // -1 stands for "not yet ranked".
    hold(UserRank, -1, MostLeaderboardValue);
    hold(TotalPointOnLeaderBoard, 0, MostLeaderboardValue);
    hold(TotalCardPointOnLeaderBoard, -1, MostLeaderboardValue);
    for (auto& [id, card] : CollectedCardDictionary) {
        hold(card.count, 0, MostCardCopies);
    }
}
