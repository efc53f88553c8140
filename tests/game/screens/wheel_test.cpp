/*
 * Checks the daily wheel of fortune from the offer at launch to the prize in the save, with the
 * calendar simulated so that the day is known. The tests rig the wheels to a chosen piece, press
 * the spin buttons, end the ad before the epic wheel and compare the coins, card copies and
 * counter with the prize. Prize and day are stored as a spin starts, and gains not yet seen are
 * kept in GlobalSaveData::Unshown, so many tests quit or kill the game and relaunch it. A relaunch
 * builds new screens, so the panel must be fetched again after each one.
 */
#include "engine/core/time.h"
#include "engine/input/haptics.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/screens/overlays/currency_panel.h"
#include "game/screens/wheel/wheel_of_fortune.h"
#include "game/screens/wheel/wheel_of_fortune_panel.h"
#include "game/screens/wheel/wheel_piece.h"
#include "game_support/screen_test.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum::WheelOfFortune {
namespace {

using namespace Engine;

// Each test begins at noon on January 1st, 2031, with the game launched on a save made the day
// before.
class WheelTest : public Testing::ScreenTest {
protected:
    // The order matters: StartAt makes the save under the old date, and the launch then finds a
    // new day in a new year. As a number the day falls from 1231 to 101, so comparing the days
    // without their years would go wrong here.
    WheelTest() {
        Calendar::Simulate(Calendar::FromLocal({.year = 2030, .month = 12, .day = 31, .hour = 12}));
        StartAt(6);
        Calendar::Simulate(Calendar::FromLocal({.year = 2031, .month = 1, .day = 1, .hour = 12}));
        LaunchWithAds();
        panel = Screens().wheelOfFortunePanel;
    }

    /// Leaves only this piece a chance.
    static void Rig(const Ref<WheelOfFortune>& wheel, int winner, const WheelPrize& prize) {
        // Every weight is cleared first, and the winner gets its own back with the prize. That
        // relies on the default chanceMultiplier of WheelPrize being above zero, since most
        // callers leave it out.
        for (const Ref<WheelPiece>& piece : wheel->wheelPieces) {
            piece->chanceMultiplier = 0;
        }
        // Assigns just the WheelPrize part of the piece, so its image and text references stay as
        // they are. The piece is not redrawn; that takes a call of InitializePiece. An index out
        // of range throws.
        static_cast<WheelPrize&>(*wheel->wheelPieces.at(winner)) = prize;
    }

    /// A launch on a save whose wheel was last played on the given day ("MMdd").
    void RelaunchAfterThePlayOf(int year, int day) {
        // Both values are set before the quit, so that the following launch reads them back from
        // the save.
        GlobalSaveData::WheelOfFortuneLastPlayedYear = year;
        GlobalSaveData::WheelOfFortuneLastPlayedDay = day;
        App().Quit();
        Relaunch();
        panel = Screens().wheelOfFortunePanel;
    }

    // Adds up the owned copies of all cards of one rarity. Each card needs an entry in the
    // dictionary, since at() throws for a missing one.
    static int Copies(Rarity rarity) {
        int copies = 0;
        for (const MemeCardHandle& card : CollectionController::Instance()->AllCards(rarity)) {
            copies += GlobalSaveData::CollectedCardDictionary.at(card->id).count;
        }
        return copies;
    }

    // Looks the counter up anew on each call, because the reference is good only until the next
    // relaunch.
    static const Tovarin::UI::Widgets::CurrencyHudWidget& Counter() {
        return *Scene::FindFirst<UI::CurrencyPanel>()->currencyHudWidget;
    }

    Ref<WheelOfFortunePanel> panel;
};

TEST_F(WheelTest, PiecesAreDrawnByTheirWeights) {
    const Ref<WheelOfFortune> wheel = panel->standardWheel;
    // Piece 2 weighs 3 and piece 5 weighs 1, so piece 2 should come in three of four draws, 1500
    // of 2000. The negative weight of piece 0 must count as no chance at all and take nothing from
    // the sum.
    Rig(wheel, 2, {.chanceMultiplier = 3});
    wheel->wheelPieces[0]->chanceMultiplier = -4;
    wheel->wheelPieces[5]->chanceMultiplier = 1;

    std::map<int, int> draws;
    for (int draw = 0; draw < 2000; ++draw) {
        ++draws[wheel->ChooseRandomPiece()];
    }
    // The size is checked before draws[2] is read, because the index operator would add a missing
    // key. The margin of 80 is about four standard deviations, so chance alone rarely breaks the
    // test.
    EXPECT_EQ(draws.size(), 2U);
    EXPECT_NEAR(draws[2], 1500, 80);

    // With no weight left there is nothing to draw, and the wheel throws instead of picking some
    // piece.
    Rig(wheel, 2, {.chanceMultiplier = 0});
    EXPECT_THROW(wheel->ChooseRandomPiece(), Error);
}

TEST_F(WheelTest, FromAnyStartItStopsWithThePointerOnThePieceThatItPays) {
    const Ref<WheelOfFortune> wheel = panel->standardWheel;
    int paid = 0;
    // Removes the game's own listeners, so that a finished spin does not lead away from the wheel
    // while the loop goes on.
    wheel->OnWheelCompletedWithMoney.Clear();
    wheel->OnWheelCompletedWithMoney.Subscribe(wheel, [&](int amount) { paid = amount; });

    // Piece 3 comes twice in a row, so a spin to the piece that has just won is covered too.
    for (const int winner : {0, 7, 3, 3, 6}) {
        wheel->SetRandomPos();
        // Each piece pays an amount of its own, such as 1007 for piece 7, so the amount tells
        // which piece was paid.
        Rig(wheel, winner, {.addAmount = 1000 + winner});
        wheel->SpinWheelToRandom();
        RunSeconds(4.1);

        EXPECT_EQ(paid, 1000 + winner);
        const Vec3 prize = wheel->wheelPieces[winner]->prizeImage->Object()->Position() - wheel->wheel->Position();
        const Vec3 pointer = wheel->selector->Object()->Position() - wheel->wheel->Position();
        // Both directions are taken from the wheel's centre. A dot product above 0.999 means that
        // they differ by less than about 2.6 degrees.
        EXPECT_GT(glm::dot(Normalized(prize), Normalized(pointer)), 0.999F);
    }
}

TEST_F(WheelTest, APieceDressesByTheWorthOfItsPrize) {
    // The coin rows sit on the borders: 249 is still common, 250 is rare and 500 is epic. For
    // cards the background follows the rarity. Each look reads as text, prize image and
    // background.
    const struct {
        WheelPrize prize;
        std::string_view look;
    } cases[] = {
        {{.addAmount = 249}, "249 wheel/coin wheel/piece_common"},
        {{.addAmount = 250}, "250 wheel/coins wheel/piece_rare"},
        {{.addAmount = 500}, "500 icons/coins wheel/piece_epic"},
        {{.type = WheelPieceType::Card, .cardRarity = CardRarity::Rare, .cardAmount = 3},
         "x3 wheel/rare_3 wheel/piece_rare"},
        {{.type = WheelPieceType::Card, .cardRarity = CardRarity::Epic, .cardAmount = 4},
         "x4 wheel/rare_3 wheel/piece_epic"},
    };

    WheelPiece& piece = *panel->standardWheel->wheelPieces[0];
    for (const auto& [prize, look] : cases) {
        Rig(panel->standardWheel, 0, prize);
        piece.InitializePiece();
        EXPECT_EQ(fmt::format("{} {} {}", piece.amountText->GetText(), piece.prizeImage->GetSprite()->name,
                              piece.wheelPieceImage->GetSprite()->name),
                  look);
    }
}

TEST_F(WheelTest, OnNewYearsDayCoinsAndThenEpicCardsArePaidAndKept) {
    ASSERT_EQ(State(), GameState::WheelOfFortune);
    Rig(panel->standardWheel, 1, {.addAmount = 150});
    Rig(panel->epicWheel, 4, {.type = WheelPieceType::Card, .cardRarity = CardRarity::Epic, .cardAmount = 2});
    // Counted before the spin, because the prize is stored as the wheel starts.
    const int epics = Copies(Rarity::Epic);

    int ticks = 0;
    // Counts the pulses with some strength while the first wheel turns. The listener refers to a
    // local variable, so it is disconnected as soon as the spin is over.
    Haptics::Connect([&](const Haptics::Pulse& pulse) { ticks += pulse.strength > 0.0F ? 1 : 0; });
    Game().SetIsVibrationEnabled(true);
    Press(panel->spinButton);
    RunSeconds(4.1);
    Haptics::Connect(nullptr);
    EXPECT_GE(ticks, 12) << "at least 16 pegs pass the pointer";

    Press(panel->epicSpinButton);
    EndAd(true);
    RunSeconds(3.0);
    // Once the epic wheel has been paid for with the ad, the offer can no longer be declined.
    EXPECT_FALSE(CanPress(panel->noThanksButton));
    ASSERT_TRUE(RunUntilState(GameState::Menu));
    EXPECT_THAT(ads, testing::ElementsAre("epic_wheel/wheel_of_fortune"));

    // The amounts are read after a relaunch, so they come from the save and not from memory.
    App().Quit();
    Relaunch();
    EXPECT_EQ(Coins(), 150 + 100) << "cards come with a level's coins";
    EXPECT_EQ(Copies(Rarity::Epic), epics + 2);
}

TEST_F(WheelTest, TheWheelsCoinsAreSeenFlyingIntoTheCounter) {
    using Tovarin::UI::Widgets::CurrencyHudWidget;
    Rig(panel->standardWheel, 1, {.addAmount = 150});
    Rig(panel->epicWheel, 2, {.addAmount = 500});
    const CurrencyHudWidget& counter = *Scene::FindFirst<UI::CurrencyPanel>()->currencyHudWidget;

    // The first wheel brings the balance to 150 and the epic one adds 500, which makes 650. The
    // second round depends on the first, as the epic wheel is offered after it.
    for (const auto& [spin, balance] : {std::pair(panel->spinButton, 150), {panel->epicSpinButton, 650}}) {
        SCOPED_TRACE(balance);
        Press(spin);
        if (balance == 650) {
            EndAd(true);
        }
        // The whole prize is in the balance before the wheel has stopped, while the counter below
        // still lags behind it.
        EXPECT_EQ(Coins(), balance) << "paid as the wheel starts";
        ASSERT_TRUE(RunUntil([&] { return counter.HasParticlesInFlight(); }, 6.0));
        RunSeconds(0.3);
        SaveScreenshot(fmt::format("wheel_coins_flying_{}", balance));
        EXPECT_TRUE(counter.HasParticlesInFlight() && counter.Object()->IsActiveInHierarchy());
        EXPECT_LT(counter.CurrencyAmount(), balance) << "the counter rises as the coins arrive";
        // Compares the text that the player reads, which has to arrive at exactly the new balance.
        ASSERT_TRUE(RunUntil([&] { return counter.currencyAmountText->GetText() == std::to_string(balance); }, 3.0));
    }
}

TEST_F(WheelTest, CardsFromTheFirstWheelLeadBackToTheOfferWhichARefusedAdEnds) {
    Rig(panel->standardWheel, 2, {.type = WheelPieceType::Card, .cardRarity = CardRarity::Rare, .cardAmount = 3});
    const int rares = Copies(Rarity::Rare);

    Press(panel->spinButton);
    ASSERT_TRUE(RunUntilState(GameState::CardsEarned));
    // After the cards have been shown, the game returns to the wheel panel with the epic offer
    // open and the first spin used up.
    ASSERT_TRUE(RunUntil([&] { return CanPress(panel->noThanksButton); }));
    EXPECT_FALSE(CanPress(panel->spinButton));

    Press(panel->epicSpinButton);
    // An ad that was not watched to the end gives no second spin and closes the offer, but the
    // three cards already won stay.
    EndAd(false);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(Copies(Rarity::Rare), rares + 3);
}

TEST_F(WheelTest, APrizeIsStoredWithItsDayAsTheWheelStartsWhateverEndsTheGame) {
    struct Case {
        const char* name;
        WheelPrize prize;
        bool isEpic = false;
        /// Seconds after the spin.
        double leaveAfter = 1.0;
    };
    const WheelPrize coins{.addAmount = 150};
    const WheelPrize rares{.type = WheelPieceType::Card, .cardRarity = CardRarity::Rare, .cardAmount = 2};
    // The times lie on both sides of each step: the tap, the turning, the stop after about four
    // seconds and the showing of the prize. For the epic wheel they count from the end of the ad.
    const std::vector<Case> cases{
        {"standard coins, just tapped", coins, false, 0.0},
        {"standard coins, turning", coins},
        {"standard coins, stopped but not yet shown", coins, false, 4.3},
        {"standard coins, shown", coins, false, 5.5},
        {"standard cards, turning", rares},
        {"standard cards, shown", rares, false, 6.0},
        {"epic cards, just watched", rares, true, 0.0},
        {"epic coins, stopped but not yet shown", coins, true, 4.3},
    };

    for (const Case& leave : cases) {
        for (const bool isKilled : {false, true}) {
            SCOPED_TRACE(std::string(leave.name) + (isKilled ? ", killed" : ", quit"));
            // The stored day lies in the past year, so the wheel is offered again in every round
            // on the same simulated day. Coins and cards carry over from round to round, which is
            // why they are counted afresh below.
            RelaunchAfterThePlayOf(2030, 1231);
            ASSERT_EQ(State(), GameState::WheelOfFortune);
            const int coinsBefore = Coins();
            const int raresBefore = Copies(Rarity::Rare);

            // On the way to the epic wheel the first one has to pay something known, so it is
            // rigged to 150 coins.
            Rig(panel->standardWheel, 1, leave.isEpic ? coins : leave.prize);
            Rig(panel->epicWheel, 3, leave.prize);
            int paidFirst = 0;
            ASSERT_TRUE(RunUntil([&] { return CanPress(panel->spinButton); }, 3.0));
            Press(panel->spinButton);
            if (leave.isEpic) {
                ASSERT_TRUE(RunUntil([&] { return CanPress(panel->epicSpinButton); }, 10.0));
                paidFirst = 150;
                Press(panel->epicSpinButton);
                EndAd(true);
            }
            RunSeconds(leave.leaveAfter);
            // Copied before the game ends, since the relaunch shows these gains and then clears
            // them.
            const UnshownGains unshown = GlobalSaveData::Unshown;

            // A killed game gets no chance to store anything on its way out, so what the relaunch
            // finds was written during the play.
            if (!isKilled) {
                App().Quit();
            }
            Relaunch();
            const bool isCards = leave.prize.type == WheelPieceType::Card;
            // Epic cards, for example, add 150 from the first wheel and 100 that come with the
            // cards, 250 in all. Epic coins add 150 twice, and coins from the first wheel add 150.
            const int balance = coinsBefore + paidFirst + (isCards ? 100 : 150);
            // What was paid and not yet seen is shown first, once.
            EXPECT_EQ(State() == GameState::CardsEarned, !unshown.cards.empty());
            if (unshown.cards.empty() && unshown.coins > 0) {
                EXPECT_LT(Counter().CurrencyAmount(), balance) << "the unseen coins fly in";
            }
            ASSERT_TRUE(RunUntilState(GameState::Menu, 20.0)) << "the day is used up with the prize";
            ASSERT_TRUE(RunUntil([&] { return Counter().CurrencyAmount() == balance; }, 5.0));
            EXPECT_EQ(Copies(Rarity::Rare), raresBefore + (isCards ? 2 : 0));
            // Cards come with a level's coins.
            EXPECT_EQ(Coins(), balance);

            // A second relaunch shows that the gains were marked as seen, and that neither they
            // nor the wheel come back.
            App().Quit();
            Relaunch();
            EXPECT_EQ(State(), GameState::Menu);
            EXPECT_EQ(GlobalSaveData::Unshown, UnshownGains{}) << "nothing is left to show";
            EXPECT_EQ(Coins(), balance);
        }
    }
}

TEST_F(WheelTest, ALaunchThatShowsCardsFirstOffersTheDaysWheelAndFliesTheUnseenCoinsAsItReachesTheMenu) {
    MoneyController::Instance()->AddMoney(500);
    const int balance = Coins();
    // The 100 coins are already part of the balance and merely count as not yet seen, so the
    // counter starts at 400 of 500. Any known card will do.
    GlobalSaveData::Unshown = {.cards = {GlobalSaveData::CollectedCardDictionary.begin()->first}, .coins = 100};
    GlobalSaveData::Store();
    RelaunchAfterThePlayOf(2030, 1231);
    ASSERT_EQ(State(), GameState::CardsEarned);
    EXPECT_EQ(Counter().CurrencyAmount(), balance - 100);

    ASSERT_TRUE(RunUntilState(GameState::WheelOfFortune, 20.0)) << "the day's wheel";
    ASSERT_TRUE(RunUntil([&] { return Counter().CurrencyAmount() >= balance; }, 5.0));
    // The wait above ends as soon as the balance is reached. One more second would reveal coins
    // that are counted twice.
    RunSeconds(1.0);
    EXPECT_EQ(Counter().CurrencyAmount(), balance);
    EXPECT_EQ(Coins(), balance);
    EXPECT_EQ(GlobalSaveData::Unshown, UnshownGains{});
}

TEST_F(WheelTest, ADayStoredThisYearKeepsTheWheelShutUntilItIsPastAndNoOtherYearEverDoes) {
    struct Row {
        int year;
        int day;
        /// Today, 2031.
        int month;
        int dayOfMonth;
        bool isOffered;
    };
    // A day is stored as month times 100 plus day, so 615 is June 15th. Within the same year the
    // wheel opens only if the stored day is before today, and another year never shuts it. Without
    // a year, just today's own number does.
    const Row rows[] = {
        {2031, 615, 6, 15, false},
        {2031, 614, 6, 15, true},
        {2031, 616, 6, 15, false},
        {2031, 1231, 6, 15, false},
        {2030, 1231, 6, 15, true},
        {2030, 615, 6, 15, true},
        // The clock was set back.
        {2032, 101, 6, 15, true},
        {2030, 1231, 1, 1, true},
        {2031, 101, 1, 1, false},
        // Kept by an earlier build, without the year: a day after today's is last year's.
        {0, 615, 6, 15, false},
        {0, 614, 6, 15, true},
        {0, 616, 6, 15, true},
        {0, 1231, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("stored {} {}, today {}-{}", row.year, row.day, row.month, row.dayOfMonth));
        Calendar::Simulate(Calendar::FromLocal({.year = 2031, .month = row.month, .day = row.dayOfMonth, .hour = 12}));
        RelaunchAfterThePlayOf(row.year, row.day);
        EXPECT_EQ(State(), row.isOffered ? GameState::WheelOfFortune : GameState::Menu);
    }

    // A wheel offered after the clock was set back uses up today.
    Calendar::Simulate(Calendar::FromLocal({.year = 2031, .month = 1, .day = 1, .hour = 12}));
    // The stored date is nearly two years ahead. The spin has to replace it with the earlier one
    // of today, or the wheel would be offered again at each launch.
    RelaunchAfterThePlayOf(2032, 1224);
    ASSERT_EQ(State(), GameState::WheelOfFortune);
    Rig(panel->standardWheel, 1, {.addAmount = 150});
    ASSERT_TRUE(RunUntil([&] { return CanPress(panel->spinButton); }, 3.0));
    Press(panel->spinButton);
    RunSeconds(6.0);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedYear, 2031);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 101);
    App().Quit();
    Relaunch();
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(WheelTest, ASpinPaidAfterMidnightUsesUpTheDayOnWhichTheWheelWasOffered) {
    // The fixture's launch has offered the wheel on January 1st, and the clock moves on to five
    // past midnight while that offer is still open.
    Calendar::Simulate(Calendar::FromLocal({.year = 2031, .month = 1, .day = 2, .hour = 0, .minute = 5}));
    Rig(panel->standardWheel, 1, {.addAmount = 150});
    ASSERT_TRUE(RunUntil([&] { return CanPress(panel->spinButton); }, 3.0));
    Press(panel->spinButton);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedYear, 2031);
    // The day of the offer is stored, 101 and not 102. Storing the 2nd would cost the player that
    // day's wheel.
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 101);

    RunSeconds(6.0);
    App().Quit();
    Relaunch();
    EXPECT_EQ(State(), GameState::WheelOfFortune) << "January 2nd has a wheel of its own";
}

using WheelSwitchTest = Testing::ScreenTest;

// Uses the plain fixture, because WheelTest launches in its constructor and the switch has to be
// set before the launch.
TEST_F(WheelSwitchTest, ADayWhoseWheelTheSwitchKeepsShutIsUsedUp) {
    Calendar::Simulate(Calendar::FromLocal({.year = 2030, .month = 12, .day = 31, .hour = 12}));
    StartAt(6);
    Calendar::Simulate(Calendar::FromLocal({.year = 2031, .month = 1, .day = 1, .hour = 12}));
    SetSwitches(R"({"IsWheelOpen": false})");
    Launch();
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedYear, 2031);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 101);

    // Switched on later that day, after a kill.
    SetSwitches(R"({"IsWheelOpen": true})");
    // There is no quit before this, so the used-up day must have been stored during the first
    // launch. Otherwise the wheel would open now.
    Relaunch();
    EXPECT_EQ(State(), GameState::Menu);
}

} // namespace
} // namespace Jestrum::WheelOfFortune
