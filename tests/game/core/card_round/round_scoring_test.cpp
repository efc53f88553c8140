/*
 * Checks how the points for a played card are worked out and whether the games they lead to reward
 * a good choice. The first tests call the scoring functions directly with small made-up cards and
 * compare the extremes of many random scores with exact numbers. The later ones launch the game
 * and score its own cards and questions, either over whole games or picture by picture. Scoring
 * reads the level and the last failure from static saved data, so these have to be set before a
 * score is drawn.
 */
#include "game/core/card_round/round_scoring.h"

#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/levels/resource_system.h"
#include "game_support/game_test.h"
#include "utilities/generic_extensions.h"
#include "utilities/save/save_manager.h"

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
    // The set is sorted, so its two ends are the extremes. Scores vary by luck, and an extreme
    // that did not turn up in 5000 draws would fail the exact comparison; fewer draws make that
    // likelier.
    std::set<int> seen;
    for (int attempt = 0; attempt < 5000; ++attempt) {
        seen.insert(score(card, rarity, SampleQuestion));
    }
    return {*seen.begin(), *seen.rbegin()};
}

/// The scores read the level and the retry from the saved data, which each test starts from afresh.
class RoundScoringTest : public ::testing::Test {
protected:
    // The saved data is static and outlives a fixture, so a level or a failure set by one test
    // would otherwise change the scores of the next.
    RoundScoringTest() { Tovarin::Utility::GenericUtilities::SaveManager::RestoreDefaults(); }
};

// The card and the question share Shy, 2 * 4 = 8, and Angry, 1 * 5 = 5, so 8 counts. The Common
// range of 17 to 22 fits 2 * 8 plus 1 to 6 for luck. With nothing shared, even an Epic card is
// left with 1 to 6.
TEST_F(RoundScoringTest, PointsComeFromTheBestSharedMoodTheRarityAndLuck) {
    GlobalSaveData::SetLevel(2);
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(17, 22));
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Rare), std::pair(18, 23));
    EXPECT_EQ(RangeOf(OpponentPoints, SampleCard, Rarity::Epic), std::pair(20, 22));
    EXPECT_EQ(RangeOf(PlayerPoints, {{Happy, 5}}, Rarity::Epic), std::pair(1, 6));
    EXPECT_THROW(GetPlayerCoef(Rarity::Surprise), Engine::ArgumentOutOfRangeError);
}

TEST_F(RoundScoringTest, TheSharedWeightIsTheLargestProductEvenBelowNothing) {
    // In the first row the products are -2 * 4 = -8 and -1 * 5 = -5, so -5 is the answer. A search
    // for the largest that started from 0 would wrongly give 0 there and in the third row.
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

TEST_F(RoundScoringTest, OnlyThePlayerIsHelpedOnTheFirstLevelAndOnARetry) {
    // The level is still 1 from the restored defaults, so both kinds of help act here. At level 2
    // the retry acts alone: the top stays at 66 and the lowest score drops from 52 to 42.
    GlobalSaveData::IsLastQuestionFailed = true;
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(52, 66));
    EXPECT_EQ(RangeOf(OpponentPoints, SampleCard, Rarity::Common), std::pair(16, 18));

    GlobalSaveData::SetLevel(2);
    EXPECT_EQ(RangeOf(PlayerPoints, SampleCard, Rarity::Common), std::pair(42, 66));
}

TEST_F(RoundScoringTest, ReactionsChangeAtTheirThresholds) {
    // Both sides of each border are listed, so a threshold moved by a single point fails a row.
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
    // For a true win rate of 0.75 the standard error is sqrt(0.75 * 0.25 / 9000), about half a
    // percentage point. Far fewer games would let chance decide near the limits.
    static constexpr int GameCount = 9000;

    double WinRate(CardList cards, Choice choice) {
        const auto questions = ResourceSystem::Instance()->GetAllQuestions();
        // It runs on from game to game, so that the questions come round evenly.
        std::size_t nextQuestion = 0;
        int wins = 0;

        for (int game = 0; game < GameCount; ++game) {
            Tovarin::Utility::GenericUtilities::Extensions::Shuffle(cards);
            int playerTotal = 0;
            int opponentTotal = 0;

            for (int turn = 0; turn < RoundCount(); ++turn) {
                const CardTypeLookUp& question = questions[nextQuestion++ % questions.size()]->questionTypes;
                // Turn 0 offers cards 0 to 2 and turn 1 cards 3 to 5, while the opponent draws
                // from the end of the same list. The two stay apart only with at least 4 *
                // RoundCount() cards. The choice goes by the shared weight and leaves rarity out;
                // of equal best cards the later one is taken.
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
        // Cleared for each list of cards but not between the two ways of choosing: good and bad
        // play together must bring out four different reactions.
        reactions.clear();
        const double best = WinRate(cards, Choice::Best);
        const double worst = WinRate(cards, Choice::Worst);
        fmt::print("{} cards: the best card wins {:.1f}%, the worst {:.1f}%\n", cards.size(), 100 * best, 100 * worst);

        EXPECT_GE(best, 0.75);
        EXPECT_LE(worst, 0.30);
        EXPECT_EQ(reactions.size(), 4U);
    }
}

/// A picture that shows a question's own situation must make the crowd laugh when it is played on that question, if
/// not as hard as the best card: a player who picks it for its scene would otherwise learn that the scene was wrong.
TEST_F(BalanceTest, APictureOfTheQuestionsOwnSituationRaisesALaugh) {
    StartAt(2);
    Launch();
    const std::pair<const char*, const char*> situations[] = {
        {"dog_joyride", "When the holidays begin"},
        {"baby_cake", "When Grandma shows everyone your baby photos"},
        {"baby_cake", "When the whole restaurant sings for you"},
        {"penguin_ice_cream", "When your ice cream hits the floor"},
        {"robot_low_battery", "When your battery hits 1%"},
        {"man_monday", "When the alarm rings on Monday"},
        {"bunny_deadline", "When the alarm rings on Monday"},
        {"dino_cookie", "When the cookie tin is full of sewing stuff"},
        {"sheep_shorn", "When the hairdresser says \"oops\""},
        {"duck_high_five", "When you wave back, but they didn't mean you"},
        {"pig_sock", "When you step in something wet in socks"},
        {"potato_microphone", "When nobody laughs at your joke"},
        {"owl_coffee", "When the test is today, not tomorrow"},
        {"man_receipt", "When you see the bill"},
        {"ghost_mouse", "When you look back and the spider is gone"},
        {"banana_peeled", "When the front camera opens by accident"},
        {"man_keyboard", "When the download stops at 99%"},
        {"dino_birthday", "When the whole restaurant sings for you"},
        {"potato_cinema", "When your favorite show is over"},
        {"robot_in_love", "When your crush says hi"},
        {"cat_dinner", "When the fridge is still empty on the third look"},
        {"owl_library", "When your stomach growls in a silent room"},
        {"banana_karaoke", "When you hear a recording of your own voice"},
        {"man_dance", "When Dad starts dancing"},
    };
    const CardList cards = CollectionController::Instance()->AllCards();
    const auto questions = ResourceSystem::Instance()->GetAllQuestions();

    for (const auto& [picture, words] : situations) {
        const auto card = std::ranges::find_if(cards, [&](const MemeCardHandle& each) {
            return each->texture == fmt::format("cards/{}", picture) ||
                   each->texture == fmt::format("cards/{}_0", picture);
        });
        const auto question =
            std::ranges::find_if(questions, [&](const auto& each) { return each->question == words; });
        // These two stop the test because the iterators are dereferenced below. Questions are
        // matched by their exact words, so rewording one means changing the table too.
        ASSERT_NE(card, cards.end()) << picture;
        ASSERT_NE(question, questions.end()) << words;

        int fewest = std::numeric_limits<int>::max();
        // Luck moves the points, so the lowest of 200 draws stands for an unlucky play. Even that
        // one has to reach 25, where the first reaction begins.
        for (int draw = 0; draw < 200; ++draw) {
            fewest =
                std::min(fewest, PlayerPoints((*card)->cardTypeLookUp, (*card)->rarity, (*question)->questionTypes));
        }
        EXPECT_NE(ReactionTo(fewest), Reaction::None) << picture << " on \"" << words << "\": " << fewest;
    }
}

} // namespace
