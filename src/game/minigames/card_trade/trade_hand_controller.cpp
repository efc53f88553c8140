/*
 * Deals the player's hand from the cards owned and carries out the player's moves. SetHand works
 * on a count of copies that shrinks with each card dealt, records what was really dealt, and lays
 * the cards out a frame later. The opponent's hand is dealt from that record, so it has to be
 * complete when SetHand returns.
 */
#include "game/minigames/card_trade/trade_hand_controller.h"

#include "engine/tween/transform_tweens.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/minigames/card_trade/ordering.h"
#include "utilities/extensions.h"
#include "utilities/generic_extensions.h"

namespace Jestrum::CardTradeMiniGame {

using namespace Engine;

namespace {
constexpr int PairSize = 2;

/// A random owned card of the rarity that has at least that many copies left, or none.
MemeCardHandle DrawWithCopies(Rarity rarity, int copies, const std::map<int, int>& copiesLeft) {
    CardList candidates = CollectionController::Instance()->OpenCards(rarity);
    // An open card must have an entry in the map, or `at` throws.
    std::erase_if(candidates, [&](const MemeCardHandle& card) { return copiesLeft.at(card->id) < copies; });
    return Korvath::Utilities::Extensions::GetRandom(candidates);
}
} // namespace

// Goes from the rarest down, so that a shortfall can move on. For 4 common, 1 rare and 1 epic with
// no epic and a single rare owned, the rare request becomes 2 and yields 1, and the common request
// becomes 5. If the commons run short as well, the hand is just smaller.
void TradeHandController::SetHand(RarityCounts rarity) {
    CopiesLeft copiesLeft = OwnedCopies();
    CardList dealt;
    RarityCounts& got = _playerInitialRarity;

    // The pair is drawn first, while its copies are untouched; single draws could use up one of
    // them.
    got.common = findDuplicate ? DealDuplicate(copiesLeft, dealt) : 0;
    got.epic = DealOwned(rarity.epic, Rarity::Epic, copiesLeft, dealt);
    rarity.rare += rarity.epic - got.epic;
    got.rare = DealOwned(rarity.rare, Rarity::Rare, copiesLeft, dealt);
    rarity.common += rarity.rare - got.rare;
    // The pair counts towards the commons: of 4 asked for, 2 are left to draw.
    got.common += DealOwned(rarity.common - got.common, Rarity::Common, copiesLeft, dealt);

    Tovarin::Utility::GenericUtilities::Extensions::Shuffle(dealt);
    // Groups the cards by rarity; being stable, the sort keeps the shuffled order within a rarity.
    std::ranges::stable_sort(dealt, {}, &MemeCardProperties::rarity);
    GenerateCards(dealt);
    StartRoutine(Place());
}

TradeHandController::CopiesLeft TradeHandController::OwnedCopies() {
    CopiesLeft copies;
    for (const auto& [id, entry] : GlobalSaveData::CollectedCardDictionary) {
        copies[id] = entry.count;
    }
    return copies;
}

int TradeHandController::DealDuplicate(CopiesLeft& copiesLeft, CardList& dealt) {
    const MemeCardHandle card = DrawWithCopies(Rarity::Common, PairSize, copiesLeft);
    if (!card) {
        return 0;
    }
    dealt.insert(dealt.end(), PairSize, card);
    copiesLeft[card->id] -= PairSize;
    return PairSize;
}

int TradeHandController::DealOwned(int count, Rarity rarity, CopiesLeft& copiesLeft, CardList& dealt) {
    // At most as many picks as there are different open cards, though the same card can come up
    // twice while copies last. A count of zero or less deals nothing.
    const int picks = std::min(count, CollectionController::Instance()->OpenCount(rarity));
    int picked = 0;
    for (; picked < picks; ++picked) {
        const MemeCardHandle card = DrawWithCopies(rarity, 1, copiesLeft);
        if (!card) {
            // Reached when the pair has used up the copies. With one common card owned twice,
            // OpenCount still gives 1, but nothing is left to draw.
            break;
        }
        dealt.push_back(card);
        --copiesLeft[card->id];
    }
    return picked;
}

Routine TradeHandController::Place() {
    co_await NextFrame();
    LayOut();
}

void TradeHandController::LayOut() const {
    Object()->Get<Ordering>()->SetCards(myHand, true);
}

void TradeHandController::SetTouchable(bool isPlayer) const {
    for (const Ref<TradeCard>& card : myHand) {
        card->ToggleTouchState(isPlayer);
    }
}

void TradeHandController::ButtonClicked(ButtonType buttonType) {
    switch (buttonType) {
    case ButtonType::Accept: AcceptTrade(); break;
    case ButtonType::More: WantMore(); break;
    case ButtonType::Cancel: RefuseTrade(); break;
    }
}

Routine TradeHandController::ThrowSelectedCard(Ref<TradeCard> selectedCard, Vec3 throwPosition) {
    // Removed before LayOut, so that the remaining cards close the gap while this one flies. The
    // removal in Throw then finds nothing.
    std::erase(myHand, selectedCard);
    TweenRotate(selectedCard->Object(), Euler(0.0F, 180.0F, 0.0F), ThrowDuration);
    LayOut();
    co_await Throw(selectedCard, throwPosition);
}

void TradeHandController::ResetTradeController() {
    TradeController::ResetTradeController();
    _playerInitialRarity = {};
}

} // namespace Jestrum::CardTradeMiniGame
