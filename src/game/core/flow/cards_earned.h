#pragma once

#include <vector>

namespace Jestrum {

/// Gives the player the cards, and with a bonus level's cards the level's coins, in one store, with a record that they
/// are still to be shown. The screens that show them later only show them, and `MarkEarnedCardsShown` at their end.
void GiveEarnedCards(const std::vector<int>& ids, bool isBonusLevel);
/// Stores that these cards have been seen, so that no launch shows them again.
void MarkEarnedCardsShown(const std::vector<int>& ids);
/// Opens the screen that shows cards that `GiveEarnedCards` gave when they were paid for, so that nothing that ends the
/// program between the payment and the showing could lose them. The giver listens to
/// `UIEventSystem::OnShowCardsEarnedFinished` to carry on.
void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel);

} // namespace Jestrum
