#include "game/minigames/card_memory/card_memory_gameplay_controller.h"

#include "game/core/data/global_save_data.h"
#include "game/core/data/number_list.h"
#include "game/core/data/remote_configs.h"

namespace Jestrum::CardMemoryMiniGame {

std::vector<int> CardMemoryGameplayController::ParseFillStepSizes(std::string_view text) {
    return ParseNumberList(text);
}

int CardMemoryGameplayController::PairCount() {
    constexpr int UsualPairCount = 3;
    const std::vector<int> counts = ParseFillStepSizes(RemoteConfigs::MemoryDoubleCount);
    const int count =
        counts.empty() ? 0 : counts[static_cast<std::size_t>(GlobalSaveData::MemoryGamePlayCount) % counts.size()];
    return count >= 1 ? count : UsualPairCount;
}

void CardMemoryGameplayController::PrepareMiniGame() {
    TableGameController::PrepareMiniGame();
    memoryHandler->Initialize(PairCount());
    memoryHandler->OnLastPairFound.Subscribe(this, &CardMemoryGameplayController::CountAndWin);
    memoryHandler->OnFinishGame.Subscribe(this, &CardMemoryGameplayController::FinishGameWithCardsGiven);
    Relay(memoryHandler->OnFirstMatch, OnFirstMatch);
    Relay(memoryHandler->OnRareMerge, OnRareMerge);
    Relay(memoryHandler->OnEpicMerge, OnEpicMerge);
}

void CardMemoryGameplayController::CountAndWin(const std::vector<int>& ids) {
    // Counted with the won level and its cards, in the frame of the last pair's tap: the pairs' show goes on for two
    // seconds more, and whatever ends the game meanwhile finds them all stored.
    GlobalSaveData::MemoryGamePlayCount =
        Engine::Range::CountOn<GlobalSaveData>("MemoryGamePlayCount", GlobalSaveData::MemoryGamePlayCount, 1);
    GlobalSaveData::Store();
    WinAhead(ids);
}

} // namespace Jestrum::CardMemoryMiniGame
