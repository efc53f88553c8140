#include "game/core/flow/cards_earned.h"

#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"

namespace Jestrum {

void GiveEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    if (isBonusLevel) {
        MoneyController::Instance()->Pay(RemoteConfigs::MoneyAmountPerLevel);
    }
    CollectionController::Instance()->RegisterOpenedCards(ids);
}

void HandOverEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    GiveEarnedCards(ids, isBonusLevel);
    ShowEarnedCards(ids, isBonusLevel);
}

void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    UIEventSystem::RaiseOnShowCardsEarned(ids, isBonusLevel);
    GameManager::Instance()->ChangeCurrentGameState(GameState::CardsEarned);
}

} // namespace Jestrum
