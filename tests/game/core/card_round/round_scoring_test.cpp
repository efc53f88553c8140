#include "game/core/card_round/round_scoring.h"

#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/levels/resource_system.h"
#include "game_support/game_test.h"
#include "utilities/generic_extensions.h"

#include <set>
#include <tuple>

namespace {

using namespace Jestrum;
using namespace Jestrum::RoundScoring;
using enum CardType;

const CardTypeLookUp SampleCard{{Happy, 3}, {Shy, 2}, {Angry, 1}};
const CardTypeLookUp SampleQuestion{{Shy, 4}, {Angry, 5}};

/// The lowest and the highest of many scores.
std::pair<int, int> RangeOf(decltype(PlayerPoints) score, const CardTypeLookUp& card, Rarity rarity) {
    std::set<int> seen;
    for (int attempt = 0; attempt < 5000; ++attempt) {
        seen.insert(score(card, rarity, SampleQuestion));
    }
    return {*seen.begin(), *seen.rbegin()};
}

TEST(RoundScoringTest, PointsComeFromTheBestSharedMoodTheRarityAndLuck) {
    GlobalSaveData::SetLevel(2);
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(17, 22));
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Rare), std::pair(18, 23));
    EXPECT_EQ(RangeOf(OpponentPoints, SampleCard, Rarity::Epic), std::pair(20, 22));
    EXPECT_EQ(RangeOf(PlayerPoints, {{Happy, 5}}, Rarity::Epic), std::pair(1, 6));
    EXPECT_THROW(GetPlayerCoef(Rarity::Surprise), Engine::ArgumentOutOfRangeError);
}

TEST(RoundScoringTest, TheSharedWeightIsTheLargestProductEvenBelowNothing) {
    const std::tuple<CardTypeLookUp, int> cases[] = {
        {{{Shy, -2}, {Angry, -1}}, -5}, // every shared product negative: the largest of them, not 0
        {{{Shy, -2}, {Angry, 1}}, 5},
        {{{Shy, -1}, {Happy, 9}}, -4}, // Happy is not asked for
        {{{Happy, 9}}, 0},             // nothing shared
        {{{Shy, 0}}, 0},
    };
    for (const auto& [card, shared] : cases) {
        EXPECT_EQ(CheckIfSharedType(card, SampleQuestion), shared) << card.size() << " " << shared;
    }
}

TEST(RoundScoringTest, OnlyThePlayerIsHelpedOnTheFirstLevelAndOnARetry) {
    GlobalSaveData::IsLastQuestionFailed = true;
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(52, 66));
    EXPECT_EQ(RangeOf(OpponentPoints, SampleCard, Rarity::Common), std::pair(16, 18));

    GlobalSaveData::SetLevel(2);
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(42, 66));
}

TEST(RoundScoringTest, ReactionsChangeAtTheirThresholds) {
    const std::pair<int, Reaction> cases[] = {{24, Reaction::None}, {25, Reaction::Soft}, {38, Reaction::Soft},
                                              {39, Reaction::Hard}, {50, Reaction::Hard}, {51, Reaction::Max}};
    for (const auto& [points, reaction] : cases) {
        EXPECT_EQ(ReactionTo(points), reaction) << points;
    }
}

/// Plays many games over the shipped cards and questions, dealt as the round deals them.
class BalanceTest : public Testing::GameTest {
protected:
    enum class Choice { Worst, Best };
    static constexpr int GameCount = 9000;

    double WinRate(CardList cards, Choice choice) {
        const auto questions = ResourceSystem::Instance()->GetAllQuestions();
        std::size_t nextQuestion = 0;
        int wins = 0;

        for (int game = 0; game < GameCount; ++game) {
            Tovarin::Utility::GenericUtilities::Extensions::Shuffle(cards);
            int playerTotal = 0;
            int opponentTotal = 0;

            for (int turn = 0; turn < RoundCount(); ++turn) {
                const CardTypeLookUp& question = questions[nextQuestion++ % questions.size()]->questionTypes;
                const auto hand = std::ranges::minmax(std::span(cards).subspan(3 * turn, 3), {}, [&](const auto& card) {
                    return CheckIfSharedType(card->cardTypeLookUp, question);
                });
                const MemeCardHandle& played = choice == Choice::Best ? hand.max : hand.min;
                const MemeCardHandle& answer = *(cards.rbegin() + turn);

                const int points = PlayerPoints(played->cardTypeLookUp, played->rarity, question);
                reactions.insert(ReactionTo(points));
                playerTotal += points;
                opponentTotal += OpponentPoints(answer->cardTypeLookUp, answer->rarity, question);
            }
            wins += IsWin(playerTotal, opponentTotal) ? 1 : 0;
        }
        return static_cast<double>(wins) / GameCount;
    }

    std::set<Reaction> reactions;
};

TEST_F(BalanceTest, ChoosingWellMattersWithTheStartingCardsAndWithAll) {
    StartAt(2);
    Launch();
    const CollectionController& collection = *CollectionController::Instance();

    for (const CardList& cards : {collection.AllOpenCards(), collection.AllCards()}) {
        reactions.clear();
        const double best = WinRate(cards, Choice::Best);
        const double worst = WinRate(cards, Choice::Worst);
        fmt::print("{} cards: the best card wins {:.1f}%, the worst {:.1f}%\n", cards.size(), 100 * best, 100 * worst);

        EXPECT_GE(best, 0.75);
        EXPECT_LE(worst, 0.30);
        EXPECT_EQ(reactions.size(), 4U);
    }
}

} // namespace
