/*
 * Plays the memory game through real taps, from the deal to the result panel, and checks the cards
 * won, the level count and what covers the table in between. The tests sort the dealt cards by ID
 * so that partners lie side by side, then open them two at a time, waiting before each pair until
 * the table takes input. Raising the event that ends the earned cards' display stands in for
 * watching it, and moves the state on at once.
 */
#include "game/core/data/remote_configs.h"
#include "game/core/events/ui_event_system.h"
#include "game/minigames/card_memory/card_memory_mini_game_ui.h"
#include "table_game_test.h"

namespace Jestrum::CardMemoryMiniGame {
namespace {

using namespace Engine;

// A remote text and a play count with the number of pairs they must lead to. Text that is no
// number and a negative number both give 3 pairs; with three plays behind it, the list ending in
// 99 gives 6.
struct PairCountCase {
    const char* remoteValue;
    int playCount;
    std::size_t pairs;
};

class CardMemoryTest : public Testing::TableGameTest<CardMemoryGameplayController, CardMemoryMiniGameUI>,
                       public ::testing::WithParamInterface<PairCountCase> {
protected:
    // Leaving the main gameplay also ends the wait, since a finished table never takes input
    // again.
    void AwaitInput() {
        ASSERT_TRUE(
            RunUntil([this] { return game->memoryHandler->IsInputActive() || State() != GameState::MainGameplay; }));
    }

    /// Partners are neighbours in the result.
    std::vector<Ref<MemoryCard>> CardsById() const {
        // The sort works on a copy, so the table keeps its own order. IDs 7, 3, 7, 3 become 3, 3,
        // 7, 7, which makes every even index and the one after it a pair.
        auto cards = game->memoryHandler->Cards();
        std::ranges::sort(cards, {}, &MemoryCard::ID);
        return cards;
    }

    // Returns right after the second tap, while the two cards are still being compared; the next
    // call does the waiting.
    void OpenTwo(const MemoryCard& first, const MemoryCard& second) {
        AwaitInput();
        TapOn(first);
        TapOn(second);
    }
};

TEST_P(CardMemoryTest, TableIsClearedAndEachPairIsWonOnce) {
    RemoteConfigs::MemoryDoubleCount = GetParam().remoteValue;
    GlobalSaveData::MemoryGamePlayCount = GetParam().playCount;
    Prepare(8);
    PressPlay();
    RunSeconds(1.0);
    SaveScreenshot(fmt::format("memory_{}_shown", GetParam().pairs));

    // Taken before the first pair is opened. Each pair then adds one copy, and the maps must match
    // exactly, so a pair paid twice or not at all fails.
    Copies expected = OwnedCopies();
    const auto cards = CardsById();
    ASSERT_EQ(cards.size(), 2 * GetParam().pairs);
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        OpenTwo(*cards[i], *cards[i + 1]);
        ++expected[cards[i]->ID()];
    }
    RunSeconds(1.1);
    SaveScreenshot(fmt::format("memory_{}_last", GetParam().pairs));
    ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 5.0));
    EXPECT_EQ(OwnedCopies(), expected);

    UIEventSystem::RaiseOnShowCardsEarnedFinished();
    EXPECT_EQ(State(), GameState::FinishSuccess);
    EXPECT_EQ(GlobalSaveData::MemoryGamePlayCount, GetParam().playCount + 1);
}

INSTANTIATE_TEST_SUITE_P(PairCounts, CardMemoryTest,
                         ::testing::Values(PairCountCase{"none", 0, 3}, PairCountCase{"-2", 0, 3},
                                           PairCountCase{" 4, x , 99", 3, 6}));

TEST_F(CardMemoryTest, WrongPairTurnsBackAndHomeRestoresTheDealMidMerge) {
    Prepare(8);
    PressPlay();
    const auto cards = CardsById();
    // Remembered while the card still lies where it was dealt, to compare with after Home.
    const Vec3 place = cards[0]->Object()->Position();

    // After sorting, the first and last cards belong to different pairs, so they must not match.
    OpenTwo(*cards.front(), *cards.back());
    RunSeconds(0.6);
    SaveScreenshot("memory_wrong");
    // Tapping one card twice must not count as finding its partner, and leaves it closed.
    OpenTwo(*cards[0], *cards[0]);
    EXPECT_TRUE(std::ranges::none_of(cards, &MemoryCard::IsOpen));

    OpenTwo(*cards[0], *cards[1]);
    // Long enough for the matching cards to have left their places, so Home interrupts the merge
    // and has something to put back.
    RunSeconds(1.5);
    GoHome();
    EXPECT_LT(glm::distance(cards[0]->Object()->Position(), place), 0.01F);

    // The same card objects are played again without a new deal, so a card lost to the interrupted
    // merge would keep the table from being cleared.
    PressPlay();
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        OpenTwo(*cards[i], *cards[i + 1]);
    }
    EXPECT_TRUE(RunUntilState(GameState::CardsEarned, 5.0));
}

TEST_F(CardMemoryTest, TheLastPairIsTheLevelWonAndHomeCannotLeaveItsComparison) {
    Prepare(8);
    const int level = GlobalSaveData::Level();
    PressPlay();
    const auto cards = CardsById();
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        OpenTwo(*cards[i], *cards[i + 1]);
    }
    // The level is won by the tap itself, before the comparison has played out. The cards won are
    // already listed as unshown, one for each pair.
    EXPECT_EQ(GlobalSaveData::Level(), level + 1) << "in the last pair's tap frame";
    EXPECT_EQ(GlobalSaveData::Unshown.cards.size(), cards.size() / 2);

    // Home is tapped in every frame of the last comparison; the game goes on to its panels all the same.
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_FALSE(CanPress(screen->homeButton));
            TapOn(*screen->homeButton);
            return State() != GameState::MainGameplay;
        },
        5.0));
    EXPECT_EQ(State(), GameState::CardsEarned);
    UIEventSystem::RaiseOnShowCardsEarnedFinished();
    EXPECT_EQ(State(), GameState::FinishSuccess);
    // Still one level further: the panels that follow must not count the win again.
    EXPECT_EQ(GlobalSaveData::Level(), level + 1);
}

TEST_F(CardMemoryTest, FromTheCardsWonToTheResultTheTableIsNeverSeenBare) {
    Prepare(8);
    PressPlay();
    const auto cards = CardsById();
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        OpenTwo(*cards[i], *cards[i + 1]);
    }
    ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 5.0));
    // One frame is the most the game gets to cover the table after the state has changed.
    RunFrames(1);
    EXPECT_TRUE(IsViewCovered());

    UIEventSystem::RaiseOnShowCardsEarnedFinished();
    ASSERT_EQ(State(), GameState::FinishSuccess);
    // The result panel must keep the table hidden until it has itself been drawn.
    ExpectCoveredUntilDrawn(*Screens().finishSuccessPanel);
}

using CardMemoryMoveTest = Testing::TableGameMoveTest<CardMemoryGameplayController, CardMemoryMiniGameUI>;

// Runs once for each of the shared window shapes, as the crowd's place under the top edge depends
// on the shape.
TEST_P(CardMemoryMoveTest, NoOneStandsCutByTheTopEdgeBelowTheCurtainOnceTheCameraRests) {
    ExpectNoOneCutByTheTopBelowTheCurtain(8);
}

INSTANTIATE_TEST_SUITE_P(Windows, CardMemoryMoveTest, Testing::TableGameWindows, Testing::TableGameWindowName);

} // namespace
} // namespace Jestrum::CardMemoryMiniGame
