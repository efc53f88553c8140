#pragma once

#include <vector>

namespace Jestrum {

/// Gives the player the cards, and with a bonus level's cards the level's coins, in one store. The screens that show
/// them later only show them.
void GiveEarnedCards(const std::vector<int>& ids, bool isBonusLevel);
/// Gives the cards and opens the screen that shows them. The giver listens to
/// `UIEventSystem::OnShowCardsEarnedFinished` to carry on.
void HandOverEarnedCards(const std::vector<int>& ids, bool isBonusLevel);
/// The same for cards that `GiveEarnedCards` gave when they were paid for, so that nothing that ends the program
/// between the payment and the showing could lose them.
void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel);

} // namespace Jestrum
