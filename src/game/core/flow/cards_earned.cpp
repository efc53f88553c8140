#include "game/core/flow/cards_earned.h"

#include "game/core/collection/collection_controller.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"

namespace Jestrum {

void HandOverEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    CollectionController::Instance()->RegisterOpenedCards(ids);
    ShowEarnedCards(ids, isBonusLevel);
}

void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    UIEventSystem::RaiseOnShowCardsEarned(ids, isBonusLevel);
    GameManager::Instance()->ChangeCurrentGameState(GameState::CardsEarned);
}

} // namespace Jestrum
