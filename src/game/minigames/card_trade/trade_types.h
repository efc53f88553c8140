#pragma once

#include "game/core/cards/card.h"

#include <array>

namespace Jestrum::CardTradeMiniGame {

enum class MoveTurn { Player, Opponent };
/// A trader's move: what the player just did, for the opponent to answer, or the opponent's answer.
enum class DecisionType { CardThrown, Accept, More, Cancel };
enum class ButtonType { Accept, More, Cancel };

/// How many cards of each rarity a hand holds.
struct RarityCounts {
    int common = 0;
    int rare = 0;
    int epic = 0;

    bool operator==(const RarityCounts&) const = default;
};

/// Seconds that a thrown card flies.
inline constexpr float ThrowDuration = 0.2F;
/// Each thrown card lies this far above its thrower's last one.
inline constexpr float PileStep = 0.01F;

/// A card on the trade table.
class TradeCard : public Card {
public:
    const MemeCardHandle& Properties() const { return Property(); }
    bool IsTouchable() const { return _isTouchable; }
    void ToggleTouchState(bool isTouchable) { _isTouchable = isTouchable; }

private:
    bool _isTouchable = false;
};

} // namespace Jestrum::CardTradeMiniGame
