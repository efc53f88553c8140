#pragma once

#include "game/minigames/card_memory/memory_handler.h"
#include "game/minigames/table_game/table_game_controller.h"

namespace Jestrum::CardMemoryMiniGame {

struct CardMemoryLevelData : LevelData {};
BOOST_DESCRIBE_STRUCT(CardMemoryLevelData, (LevelData), ())

/// The memory game as a level. The remote list of pair counts is walked one finished game at a time.
class CardMemoryGameplayController : public TableGameController {
public:
    Engine::Ref<Engine::VirtualCamera> minigameCamera;
    Engine::Ref<MemoryHandler> memoryHandler;

    Engine::Event<> OnFirstMatch;
    Engine::Event<> OnRareMerge;
    Engine::Event<> OnEpicMerge;

    void PrepareMiniGame() override;
    void StartMiniGame() override { memoryHandler->StartShowCards(); }
    void ResetMiniGame() override { memoryHandler->Reset(); }

    /// The pair counts in a remote value.
    static std::vector<int> ParseFillStepSizes(std::string_view text);

private:
    Engine::Ref<Engine::VirtualCamera> TableCamera() const override { return minigameCamera; }
    static int PairCount();

    void CountAndWin(const std::vector<int>& ids);
};

} // namespace Jestrum::CardMemoryMiniGame
