/*
 * Plays showings of the leaderboard and checks the ranks, points and card counts on the rows
 * against GlobalSaveData. A showing compares the present card points with the saved total: a gain
 * moves the player up, a loss moves them down, and no change leaves the row in place while the
 * saved rank still falls. Show fixes the number of ranks and waits for thanksButton; a test can
 * then leave through that button or take the boost, which adds points and ranks after an ad. Saved
 * values that shape a showing have to be written before it starts.
 */
#include "game/core/collection/collection_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/screens/leaderboard/leaderboard.h"
#include "game/screens/leaderboard/leaderboard_panel.h"
#include "game_support/screen_test.h"

#include <numeric>

namespace UI {
namespace {

using namespace Engine;
using Jestrum::GameState;
using Jestrum::Rarity;

class LeaderboardTest : public Testing::ScreenTest {
protected:
    LeaderboardTest() {
        StartAt(6);
        LaunchWithAds();
        board = Screens().leaderboardPanel->Leaderboard;
    }

    /// Plays a showing that moves `ranks` up to its offer.
    void Show(int ranks) {
        // Equal bounds leave the number of ranks no room to vary, so a test can work out the final
        // rank.
        board->levelUpMin = board->levelUpMax = ranks;
        Game().ChangeCurrentGameState(GameState::LeaderBoardTime);
        ASSERT_TRUE(RunUntil([&] { return CanPress(board->thanksButton); }));
    }

    /// The rank labels in view from the top down, the player's in brackets.
    std::string VisibleRanks() const {
        // Keyed by the negated height, the map yields the highest row first. Rows outside the
        // visible rectangle are left out, and two rows at one height would join their labels,
        // which the comparison would show.
        std::map<float, std::string> byDepth;
        for (const Ref<LeaderboardItem>& row : board->Object()->GetAllInChildren<LeaderboardItem>()) {
            const float y = row->Rect()->AnchoredPosition().y;
            if (board->ranksParent->LocalRect().Contains({0.0F, y})) {
                byDepth[-y] += row->isPlayerItem ? "[" + row->rankText->GetText() + "]" : row->rankText->GetText();
            }
        }
        return std::accumulate(byDepth.begin(), byDepth.end(), std::string(),
                               [](const std::string& all, const auto& row) { return all + row.second; });
    }

    Ref<Leaderboard> board;
};

TEST_F(LeaderboardTest, EveryRowEndsOnItsTrueRank) {
    // The saved rank is the starting rank less the climb, but not below 1: 100 - 17 = 83, and 9 -
    // 30 stops at 1. Lost points add the ranks, 100 + 8 = 108. With no change of points the row
    // still shows 100 while 108 is saved.
    const struct {
        int rank;
        int pointsGained;
        int ranks;
        std::string_view shown;
        int savedRank;
    } cases[] = {
        {100, 5, 17, "82.[83.]84.85.86.", 83},
        {100, 5, 1, "98.[99.]100.101.102.", 99},
        {100, 5, 0, "99.[100.]101.102.103.", 100},
        {100, -3, 8, "107.[108.]109.110.111.", 108},
        {100, 0, 8, "99.[100.]101.102.103.", 108},
        {9, 5, 7, "1.[2.]3.4.5.", 2},
        {9, 5, 30, "[1.]2.3.4.5.", 1},
        {5, 5, 2, "1.2.[3.]4.5.", 3},
        {1, 5, 4, "[1.]2.3.4.5.", 1},
        {1, -3, 4, "[5.]6.7.8.9.", 5},
        {4, -3, 2, "3.4.5.[6.]7.", 6},
    };

    for (const auto& [rank, pointsGained, ranks, shown, savedRank] : cases) {
        GlobalSaveData::UserRank = rank;
        // Shifting the saved total makes the gain without handing out cards: with pointsGained 5
        // the board finds 5 points more than were saved, with -3 three fewer.
        GlobalSaveData::TotalCardPointOnLeaderBoard = board->CalculateCardPoints() - pointsGained;
        Show(ranks);
        EXPECT_EQ(VisibleRanks(), shown);
        EXPECT_EQ(GlobalSaveData::UserRank, savedRank) << shown;

        Press(board->thanksButton);
        EXPECT_EQ(State(), GameState::Menu);
    }
    // A climb that the top stops is play, and tells of no damage.
    for (const std::string& line : LogLines()) {
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("UserRank")));
    }
}

TEST_F(LeaderboardTest, TheBoostCanBeRefusedAndThenTakenForFiftyPointsThatAreKept) {
    Show(10);
    const Ref<LeaderboardItem> player = board->Object()->Find("Player")->Get<LeaderboardItem>();
    const auto commons = Jestrum::CollectionController::Instance()->OpenCommonCards().size();
    EXPECT_EQ(player->totalPointText->GetText(), std::to_string(board->CalculateCardPoints()));
    EXPECT_EQ(player->commonCount->GetText(), std::to_string(commons));

    Press(board->rewardedButton);
    // An ad that ends without success leaves the button usable for a second try.
    EndAd(false);
    Press(board->rewardedButton);
    // A click while the ad is running must not ask for a third one; the list below holds two.
    board->rewardedButton->OnClick.Raise();
    EndAd(true);
    EXPECT_THAT(ads, testing::AllOf(testing::SizeIs(2), testing::Each("leaderboardPanelIncrease/leaderBoard")));

    // Killed as the board begins to climb: the boost is stored with the ad's end, and the climb only shows it.
    RunFrames(1);
    // Worked out before Relaunch, from the board of the running game: 10 ranks for the showing and
    // the boost's extra ranks on top.
    const int expectedRank = board->userStartingRankCount - 10 - board->extraLevelUpForRewarded;
    Relaunch();
    EXPECT_EQ(GlobalSaveData::TotalPointOnLeaderBoard, 50);
    EXPECT_EQ(GlobalSaveData::UserRank, expectedRank);
}

TEST_F(LeaderboardTest, ShowingsClimbOnNewCardsAndBoostsAndFallOnDuplicates) {
    using Jestrum::CollectionController;
    // Counts points apart from the board's own CalculateCardPoints. A card counts once however
    // many copies there are: three commons, a rare and an epic make 3 + 2 + 4 = 9.
    const auto ownedCardPoints = [] {
        int points = 0;
        for (const Jestrum::MemeCardHandle& card : CollectionController::Instance()->AllCards()) {
            if (GlobalSaveData::CollectedCardDictionary.at(card->id).isOpened) {
                points += card->rarity == Rarity::Epic ? 4 : card->rarity == Rarity::Rare ? 2 : 1;
            }
        }
        return points;
    };
    const auto gain = [](Rarity rarity, bool isNew) {
        const auto& cards = CollectionController::Instance()->AllCards(rarity);
        // The projection is true for a card not yet open, so isNew finds the first missing card
        // and its opposite the first owned one, which becomes a duplicate.
        const auto card = std::ranges::find(cards, isNew, [](const Jestrum::MemeCardHandle& candidate) {
            return !GlobalSaveData::CollectedCardDictionary.at(candidate->id).isOpened;
        });
        ASSERT_NE(card, cards.end());
        CollectionController::Instance()->RegisterOpenedCards((*card)->id);
    };

    const struct {
        std::vector<Rarity> newCards;
        bool isDuplicateGained;
        int ranks;
        bool isBoosted;
    } showings[] = {
        {{Rarity::Common}, false, 12, false},
        {{}, true, 20, false},
        {{Rarity::Rare, Rarity::Epic}, false, 13, true},
        {{}, false, 15, true},
        {{Rarity::Epic}, true, 24, false},
    };

    GlobalSaveData::TotalCardPointOnLeaderBoard = ownedCardPoints();
    int rank = GlobalSaveData::UserRank;
    int bonus = 0;
    // rank and bonus mirror what the game should save. The showings move the rank by -12, +20,
    // -13, +15 and -24, which is 14 places up in all, and the two boosts each take off
    // extraLevelUpForRewarded as well.
    for (const auto& [newCards, isDuplicateGained, ranks, isBoosted] : showings) {
        const int pointsBefore = ownedCardPoints() + bonus;
        for (const Rarity rarity : newCards) {
            gain(rarity, true);
        }
        if (isDuplicateGained) {
            gain(Rarity::Common, false);
        }
        // bonus stands on both sides, so only new cards decide this; an earlier boost does not
        // count as growth, and neither does a duplicate.
        const bool hasGrown = ownedCardPoints() + bonus > pointsBefore;

        Show(ranks);
        Ref<LeaderboardItem> player = board->Object()->Find("Player")->Get<LeaderboardItem>();
        // A showing without new points leaves the row where it was, though the saved rank has fallen.
        EXPECT_EQ(player->rankText->GetText(), fmt::format("{}.", hasGrown ? rank - ranks : rank));
        rank += hasGrown ? -ranks : ranks;
        EXPECT_EQ(GlobalSaveData::UserRank, rank);
        EXPECT_EQ(player->totalPointText->GetText(), std::to_string(ownedCardPoints() + bonus));
        EXPECT_EQ(player->epicCount->GetText(),
                  std::to_string(CollectionController::Instance()->OpenCount(Rarity::Epic)));

        if (isBoosted) {
            Press(board->rewardedButton);
            EndAd(true);
            // After a boost the game returns to Menu without a press of thanksButton.
            ASSERT_TRUE(RunUntilState(GameState::Menu));
            rank -= board->extraLevelUpForRewarded;
            bonus += Leaderboard::BoostPoints;
            player = board->Object()->Find("Player")->Get<LeaderboardItem>();
            EXPECT_EQ(player->rankText->GetText(), fmt::format("{}.", rank));
            EXPECT_EQ(player->totalPointText->GetText(), std::to_string(ownedCardPoints() + bonus));
        } else {
            Press(board->thanksButton);
        }
        EXPECT_EQ(GlobalSaveData::UserRank, rank);
        EXPECT_EQ(GlobalSaveData::TotalCardPointOnLeaderBoard + GlobalSaveData::TotalPointOnLeaderBoard,
                  ownedCardPoints() + bonus);
    }

    App().Quit();
    Relaunch();
    EXPECT_EQ(GlobalSaveData::UserRank, rank);
    EXPECT_EQ(GlobalSaveData::TotalPointOnLeaderBoard, bonus);
    EXPECT_EQ(GlobalSaveData::TotalCardPointOnLeaderBoard, ownedCardPoints());
}

TEST_F(LeaderboardTest, AShowingWithoutNewPointsOnlyPulsesAndLeavesTheNewCountsToTheNextOne) {
    using Jestrum::CollectionController;
    CollectionController& collection = *CollectionController::Instance();
    GlobalSaveData::TotalCardPointOnLeaderBoard = board->CalculateCardPoints();
    GlobalSaveData::CommonCardCount = collection.OpenCount(Rarity::Common);
    GlobalSaveData::RareCardCount = collection.OpenCount(Rarity::Rare);
    GlobalSaveData::EpicCardCount = collection.OpenCount(Rarity::Epic);
    const std::string commonsBefore = std::to_string(GlobalSaveData::CommonCardCount);

    // A rare traded away for two new commons: the points stay, the counts do not.
    collection.RemoveCard(collection.OpenRareCards().front()->id);
    const auto& commons = collection.AllCommonCards();
    const auto isMissing = [](const Jestrum::MemeCardHandle& card) {
        return !GlobalSaveData::CollectedCardDictionary.at(card->id).isOpened;
    };
    for (int gained = 0; gained < 2; ++gained) {
        // The search starts over for each card, as the one just registered is no longer missing.
        const auto card = std::ranges::find_if(commons, isMissing);
        ASSERT_NE(card, commons.end());
        collection.RegisterOpenedCards((*card)->id);
    }

    Show(10);
    Ref<LeaderboardItem> player = board->Object()->Find("Player")->Get<LeaderboardItem>();
    // The row still shows the old count though the saved ones are already new; the next showing is
    // the first to display them.
    EXPECT_EQ(player->commonCount->GetText(), commonsBefore);
    EXPECT_EQ(GlobalSaveData::CommonCardCount, collection.OpenCount(Rarity::Common));
    EXPECT_EQ(GlobalSaveData::RareCardCount, collection.OpenCount(Rarity::Rare));
    Press(board->thanksButton);

    Show(10);
    player = board->Object()->Find("Player")->Get<LeaderboardItem>();
    EXPECT_EQ(player->commonCount->GetText(), std::to_string(collection.OpenCount(Rarity::Common)));
    EXPECT_EQ(player->rareCount->GetText(), std::to_string(collection.OpenCount(Rarity::Rare)));
}

TEST_F(LeaderboardTest, ThePlayersRowKeepsItsRankWhileTheRivalsScrollPastOnWholeUnits) {
    GlobalSaveData::UserRank = 100;
    GlobalSaveData::TotalCardPointOnLeaderBoard = board->CalculateCardPoints() - 5;
    board->levelUpMin = board->levelUpMax = 17;
    Game().ChangeCurrentGameState(GameState::LeaderBoardTime);

    std::set<std::string> playerRanks;
    int positionsOffUnits = 0;
    // The condition doubles as a probe: each time it is tested it notes the player's label and
    // counts the rows that lie off whole units, so an in-between label such as 91. would end up in
    // the set.
    ASSERT_TRUE(RunUntil([&] {
        for (const Ref<LeaderboardItem>& row : board->Object()->GetAllInChildren<LeaderboardItem>()) {
            const Vec2 position = row->Rect()->AnchoredPosition();
            positionsOffUnits += position != glm::round(position) ? 1 : 0;
            if (row->isPlayerItem) {
                playerRanks.insert(row->rankText->GetText());
            }
        }
        return CanPress(board->thanksButton);
    }));
    EXPECT_EQ(playerRanks, (std::set<std::string>{"100.", "83."}));
    EXPECT_EQ(positionsOffUnits, 0);
    EXPECT_EQ(VisibleRanks(), "82.[83.]84.85.86.");
}

TEST_F(LeaderboardTest, ARivalsCardsAddUpToPointsThatFitItsRank) {
    GlobalSaveData::UserRank = 100;
    GlobalSaveData::TotalCardPointOnLeaderBoard = board->CalculateCardPoints();
    const int before = GlobalSaveData::TotalCardPointOnLeaderBoard;
    // 50 points over 10 ranks make 5 a rank: rank 80 should have about before + 100, and rank 119
    // before - 95, or 0 if that is negative.
    board->InitBoard(10, 50);

    for (int rank = 80; rank < 120; ++rank) {
        const PlayerInfo rival = board->SetPlayerInfo(false, rank);
        EXPECT_NEAR(rival.totalPoint, std::max(before + 5 * (100 - rank), 0), 2);
        EXPECT_EQ(rival.commonCardCount + 2 * rival.rareCardCount + 4 * rival.epicCardCount, rival.totalPoint);
    }
}

TEST_F(LeaderboardTest, AMoveTakesItsSlideTimeUnlessItsStepsWouldBeTooSlow) {
    // Forty steps share slideTime. With two steps each is held to maxPerSlideTime, so the move
    // takes twice that instead.
    for (const auto& [steps, seconds] :
         {std::pair(40, board->slideTime), std::pair(2, 2.0F * board->maxPerSlideTime)}) {
        const std::vector<float> durations = board->CalculateLoopDurations(steps);
        EXPECT_NEAR(std::accumulate(durations.begin(), durations.end(), 0.0F), seconds, 1e-4F);
    }
}

// ParseNames is called without a board, so no game is launched. The carriage return goes, as does
// a line of spaces, but the space inside Bo Bo stays.
TEST(LeaderboardNames, BlankLinesAreSkipped) {
    EXPECT_THAT(Leaderboard::ParseNames("Ann\r\n\n  \nBo Bo\n"), testing::ElementsAre("Ann", "Bo Bo"));
}

} // namespace
} // namespace UI
