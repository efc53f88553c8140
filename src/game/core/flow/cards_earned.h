#pragma once

#include <vector>

namespace Jestrum {

/// Gives the player the cards and opens the screen that shows them. The giver listens to
/// `UIEventSystem::OnShowCardsEarnedFinished` to carry on. A bonus level's cards come with the level's coins.
void HandOverEarnedCards(const std::vector<int>& ids, bool isBonusLevel);
/// The same for cards that are the player's already: they were given when they were paid for, so that no quit
/// between the payment and the showing could lose them.
void ShowEarnedCards(const std::vector<int>& ids, bool isBonusLevel);

} // namespace Jestrum
