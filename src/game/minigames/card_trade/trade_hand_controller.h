#pragma once

#include "game/minigames/card_trade/trade_controller.h"

#include <map>

namespace Jestrum::CardTradeMiniGame {

/// The player's side of a trade. The hand is dealt from the collection, never with more copies of a card than the
/// player owns; a rarity that runs short is made up from the next commoner one.
class TradeHandController : public TradeController {
public:
    /// Deals two copies of a common card when the player has a spare.
    bool findDuplicate = true;

    void SetHand(RarityCounts rarity) override;
    /// What the last deal really gave.
    RarityCounts GetPlayerRarity() const { return _playerInitialRarity; }

    void SetTouchable(bool isPlayer) const;
    void ButtonClicked(ButtonType buttonType);
    Engine::Routine ThrowSelectedCard(Engine::Ref<TradeCard> selectedCard, Engine::Vec3 throwPosition);
    void ResetTradeController() override;

private:
    /// By card id.
    using CopiesLeft = std::map<int, int>;

    static CopiesLeft OwnedCopies();
    /// Each adds to `dealt` and answers how many cards that were.
    static int DealDuplicate(CopiesLeft& copiesLeft, CardList& dealt);
    static int DealOwned(int count, Rarity rarity, CopiesLeft& copiesLeft, CardList& dealt);

    Engine::Routine Place();
    void LayOut() const;

    RarityCounts _playerInitialRarity;
};

} // namespace Jestrum::CardTradeMiniGame
