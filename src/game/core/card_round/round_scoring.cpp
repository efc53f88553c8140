/*
 * Scores an answer by matching the moods of card and question, scaling the match by rarity and by
 * side, and adding a small dice roll. Weigh does this for both sides, but PlayerBase replaces it
 * with a plain roll on the first level and after a failed question. ReactionTo sorts the resulting
 * points into the crowd's laughs.
 */
#include "game/core/card_round/round_scoring.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"

#include <cstdint>
#include <limits>

namespace Jestrum::RoundScoring {
namespace {

/// Both ends are included.
struct Dice {
    int lowest;
    int highest;

    // Range leaves out its upper end, hence the added 1.
    int Roll() const { return Engine::Random::Range(lowest, highest + 1); }
};

// With the luck added this gives 52 to 66, so the first level always reaches the strongest laugh.
constexpr Dice FirstLevelBase{51, 60};
// With the luck added this gives 42 to 66, at least a hard laugh.
constexpr Dice RetryBase{41, 60};
constexpr Dice PlayerLuck{1, 6};
constexpr Dice OpponentLuck{1, 3};

constexpr int LeastForSoftLaugh = 25;
constexpr int LeastForHardLaugh = 39;
constexpr int LeastForMaxLaugh = 51;

/// Keeps a wild remote coefficient from overflowing the totals.
constexpr auto MostPoints = static_cast<float>(RemoteConfigs::MostTurnPoints);
// Each turn is allowed twice the cap: one share for the weighed points, the other with ample room
// for a roll of at most 6.
static_assert(std::int64_t{RemoteConfigs::MostRounds} * (2 * RemoteConfigs::MostTurnPoints) <=
                  std::numeric_limits<int>::max(),
              "The totals of the longest game fit an int, the dice included.");

float RarityCoef(Rarity rarity) {
    switch (rarity) {
    case Rarity::Common: return RemoteConfigs::CommonCardCoef;
    case Rarity::Rare: return RemoteConfigs::RareCardCoef;
    case Rarity::Epic: return RemoteConfigs::EpicCardCoef;
    default: throw Engine::ArgumentOutOfRangeError("rarity", rarity);
    }
}

int Weigh(const CardTypeLookUp& card, const CardTypeLookUp& question, float coef) {
    const float points = static_cast<float>(CheckIfSharedType(card, question)) * coef;
    // Rounds towards zero, so 7 * 1.5 = 10.5 scores 10. The clamp comes before the cast because
    // converting a float that is out of range is undefined. A NaN also ends up in range: fmax
    // drops it in favour of -MostPoints.
    return static_cast<int>(std::fmin(std::fmax(points, -MostPoints), MostPoints));
}

int PlayerBase(const CardTypeLookUp& card, Rarity rarity, const CardTypeLookUp& question) {
    if (GlobalSaveData::Level() == 1) {
        return FirstLevelBase.Roll();
    }
    return GlobalSaveData::IsLastQuestionFailed ? RetryBase.Roll() : Weigh(card, question, GetPlayerCoef(rarity));
}

} // namespace

int RoundCount() {
    // A configured count of zero or less still gives one turn.
    return std::max(RemoteConfigs::RoundCount, 1);
}

int CheckIfSharedType(const CardTypeLookUp& card, const CardTypeLookUp& question) {
    // Negative weights may be authored, so a shared mood can score below nothing.
    std::optional<int> best;
    for (const auto& [mood, weight] : card) {
        if (const auto asked = question.find(mood); asked != question.end()) {
            // An empty best differs from a best of 0: products of -6 and -2 must yield -2, which
            // starting from 0 would hide.
            best = std::max(best.value_or(std::numeric_limits<int>::min()), weight * asked->second);
        }
    }
    return best.value_or(0);
}

float GetPlayerCoef(Rarity rarity) {
    return RemoteConfigs::PlayerPointCoef * RarityCoef(rarity);
}

float GetOpponentCoef(Rarity rarity) {
    return RemoteConfigs::OpponentPointCoef * RarityCoef(rarity);
}

int PlayerPoints(const CardTypeLookUp& card, Rarity rarity, const CardTypeLookUp& question) {
    const int base = PlayerBase(card, rarity, question);
    return base + PlayerLuck.Roll();
}

int OpponentPoints(const CardTypeLookUp& card, Rarity rarity, const CardTypeLookUp& question) {
    // The opponent's card is weighed on every level; the plain rolls are for the player only.
    return Weigh(card, question, GetOpponentCoef(rarity)) + OpponentLuck.Roll();
}

Reaction ReactionTo(int points) {
    // Checked from the top down: 51 and more is Max, 39 to 50 Hard, 25 to 38 Soft, and anything
    // lower, negative points included, None.
    if (points >= LeastForMaxLaugh) {
        return Reaction::Max;
    }
    if (points >= LeastForHardLaugh) {
        return Reaction::Hard;
    }
    return points >= LeastForSoftLaugh ? Reaction::Soft : Reaction::None;
}

} // namespace Jestrum::RoundScoring
