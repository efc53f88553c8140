/*
 * Pays for cards at once and remembers them as unshown in the save data, so that showing them can
 * happen later and be struck off separately.
 */
#include "game/core/flow/cards_earned.h"

#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"

#include <algorithm>

namespace Jestrum {

void GiveEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    if (isBonusLevel) {
        MoneyController::Instance()->Pay(RemoteConfigs::MoneyAmountPerLevel);
    }
    CollectionController::Instance()->RegisterOpenedCards(ids);

    UnshownGains& unshown = GlobalSaveData::Unshown;
    // Appended without a check for duplicates, so the same card earned twice is recorded twice.
    unshown.cards.insert(unshown.cards.end(), ids.begin(), ids.end());
    unshown.cardsWithLevelCoins = unshown.cardsWithLevelCoins || isBonusLevel;
    GlobalSaveData::Store();
}

void MarkEarnedCardsShown(const std::vector<int>& ids) {
    UnshownGains& unshown = GlobalSaveData::Unshown;
    for (const int id : ids) {
        // Removes one entry per id shown: from 5, 5, 8, showing 5 leaves 5, 8. An id not on record
        // is passed over.
        if (const auto shown = std::ranges::find(unshown.cards, id); shown != unshown.cards.end()) {
            unshown.cards.erase(shown);
        }
    }
    // The coins flag covers the whole record, so it stays until the last card is gone.
    if (unshown.cards.empty()) {
        unshown.cardsWithLevelCoins = false;
    }
    GlobalSaveData::Store();
}

void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel) {
    UIEventSystem::RaiseOnShowCardsEarned(ids, isBonusLevel);
    GameManager::Instance()->ChangeCurrentGameState(GameState::CardsEarned);
}

} // namespace Jestrum
