#pragma once

#include "game/core/collection/card_types.h"

/// How funny a card is as the answer to a question.
namespace Jestrum::RoundScoring {

enum class Reaction { None, Soft, Hard, Max };

/// Turns of one game; at least 1.
int RoundCount();

/// The largest product of the two weights over the moods that card and question share, negative when every one of
/// them is; 0 when they share none.
int CheckIfSharedType(const CardTypeLookUp& card, const CardTypeLookUp& question);
float GetPlayerCoef(Rarity rarity);
float GetOpponentCoef(Rarity rarity);

/// On the very first level, and on a retry, the crowd likes whatever the player shows it.
int PlayerPoints(const CardTypeLookUp& card, Rarity rarity, const CardTypeLookUp& question);
int OpponentPoints(const CardTypeLookUp& card, Rarity rarity, const CardTypeLookUp& question);

Reaction ReactionTo(int points);

/// A tie loses.
constexpr bool IsWin(int playerTotal, int opponentTotal) {
    return playerTotal > opponentTotal;
}

} // namespace Jestrum::RoundScoring
