/*
 * Ends levels and drives the panels that follow, then checks the coins, the level number, the
 * retry flag and the game state. The fixture starts a game at level 6 and brings it into the
 * level. From there a test ends the level or raises an event, presses buttons, ends the ad if one
 * plays, and lets game time run before it looks. Two rules recur: a panel acts on one answer
 * however many clicks reach it, and a won level's coins are stored before its panel is answered.
 * Quit followed by Relaunch stands for an orderly exit, and Relaunch alone for a killed game.
 */
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cards/card_2d.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/screens/overlays/currency_panel.h"
#include "game/screens/results/cards_earned_panel.h"
#include "game/screens/results/finish_fail_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/results/mini_game_end_ui.h"
#include "game/screens/results/pop_up_ui.h"
#include "game_support/screen_test.h"
#include "scenes/screens/panels.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/settings.h"
#include "sdk/core/ui/dummy_ads.h"
#include "widgets/interactive/currency_hud_widget.h"
#include "widgets/interactive/multiplier_accuracy_widget.h"

#include <functional>

namespace Jestrum::UI {
namespace {

using namespace Engine;
using testing::ElementsAre;

class ResultsTest : public Testing::ScreenTest, public Tracked {
protected:
    // Time to run after a level starts, before a test may end it. The restart test waits as long
    // again for every further level that it starts.
    static constexpr double OpponentSearchSeconds = 8.0;

    // The order matters: the save data has to be in place before the launch reads it, and the
    // level has to be running before a test can end it. The counter subscribes last, so it counts
    // what a test finishes and nothing from the start-up.
    ResultsTest() {
        // Far from a full pack meter, so that no bonus level begins.
        GlobalSaveData::CurrentPackIndex = 100;
        StartAt(6);
        LaunchWithAds();
        StartLevel();
        RunSeconds(OpponentSearchSeconds);
        CoreEventSystem::OnGameplayFullyFinished.Subscribe(this, [this] { ++finishes; });
    }

    /// The commons that were missing at start-up come first.
    static int NewCard(std::size_t index) { return CollectionController::Instance()->AllCommonCards().at(index)->id; }

    /// One character for each card on show: 'D' for a stamped one.
    static std::string Stamps(const CardFanPanel& panel) {
        // The string follows the order of the cards under the root, so a fan of four with the
        // first and third stamped reads "D-D-". One comparison thus checks both the number of
        // cards and the place of each stamp.
        std::string stamps;
        for (const Ref<Card2D>& card : panel.cardsRoot->GetAllInChildren<Card2D>()) {
            stamps += card->stamp->IsActiveSelf() ? 'D' : '-';
        }
        return stamps;
    }

    // Times that the gameplay was reported as fully finished. A second click that got through
    // would show up here, even where the balance stays right.
    int finishes = 0;
};

// The factor is fixed when the claim is pressed: a level's 100 coins times 2.5 make the 250 of the
// caption, and the same 250 must arrive after the ad.
TEST_F(ResultsTest, AClaimPaysWhatItsCaptionShowedOnlyOnceAndKeepsTheRetry) {
    const Ref<FinishSuccessPanel> panel = Screens().finishSuccessPanel;
    // One part that covers the whole range from -90 to 90 gives the same factor wherever the
    // widget stops, so the expected amount does not depend on timing.
    panel->multiplierAccuracyWidget->multiplierParts = {{{-90.0F, 90.0F}, 2.5F}};
    GlobalSaveData::IsLastQuestionFailed = true;
    Game().FinishWithPanels();

    Press(panel->claimButton);
    EXPECT_EQ(panel->claimButtonText->GetText(), "CLAIM 250");
    // Raised directly, these clicks reach the handlers without going through Press, so the panel
    // itself has to ignore them once the claim is under way.
    panel->claimButton->OnClick.Raise();
    panel->getButton->OnClick.Raise();
    EndAd(true);
    // The payment and the finish come some time after the answer, so the clock has to run before
    // the balance is read.
    RunSeconds(1.2);

    EXPECT_THAT(ads, ElementsAre("money_multiplier/finish_success_panel"));
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(GlobalSaveData::IsLastQuestionFailed) << "only the plain answers end the help of a retry";
}

// Two levels are finished in a row, so the balance goes from 0 to 100 with the refused ad and to
// 200 with the Get button. Neither path applies the multiplier.
TEST_F(ResultsTest, ARefusedAdAndTheGetButtonBothPayThePlainAmount) {
    const Ref<FinishSuccessPanel> panel = Screens().finishSuccessPanel;
    GlobalSaveData::IsLastQuestionFailed = true;
    Game().FinishWithPanels();
    Press(panel->claimButton);
    EndAd(false);
    RunSeconds(5.0);
    EXPECT_EQ(Coins(), 100);
    // A refused ad counts as a plain answer, so it ends the help of the retry just as the Get
    // button does. A watched ad leaves the flag as it was.
    EXPECT_FALSE(GlobalSaveData::IsLastQuestionFailed);

    Game().FinishWithPanels();
    Press(panel->getButton);
    EXPECT_EQ(panel->getButtonText->GetText(), "Get 100");
    RunSeconds(1.2);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(finishes, 2);
}

// Every row is left twice, by quitting and by a kill, which makes 14 rounds in one running save.
// Coins and levels therefore grow from round to round, and the checks compare differences, not
// totals.
TEST_F(ResultsTest, AResultPanelsCoinsAreStoredWithTheLevelAndAnUnansweredPanelComesBackAtTheNextLaunch) {
    struct Case {
        const char* name;
        std::function<void()> onPanel;
        // Coins that the round must have added by the next launch, and still the same number after
        // the panel has been answered there.
        int paid;
        /// What the next launch shows first.
        GameState shown = GameState::Menu;
        bool isWin = true;
        /// The retry's help is over once the panel has been answered without the claim's ad.
        bool endsRetry = false;
    };
    // Fetched anew at each call, because every round relaunches the game and a reference taken
    // before would belong to the screens of an earlier launch.
    const auto success = [] { return Screens().finishSuccessPanel; };
    const auto win = [this] {
        CoreEventSystem::RaiseOnMiniGameFinished(false, true);
        RunSeconds(1.0);
    };
    const std::vector<Case> cases{
        {"success, untouched", win, 100, GameState::FinishSuccess},
        {"success, paused and resumed",
         [&] {
             // The coins are read after the win, so the comparison covers the pause and nothing
             // else. The 100 of the level itself is checked after the relaunch, as in the other
             // rows.
             win();
             const int before = Coins();
             App().SetPaused(true);
             App().SetPaused(false);
             EXPECT_EQ(Coins(), before) << "a pause alone changes nothing";
         },
         100, GameState::FinishSuccess},
        {"success, while the claim's ad plays",
         [&] {
             // The ad is left running on purpose. Without its end the factor 3 earns nothing: the
             // level's 100 stay, and the panel is owed again at the next launch.
             win();
             success()->multiplierAccuracyWidget->multiplierParts = {{{-90.0F, 90.0F}, 3.0F}};
             Press(success()->claimButton);
         },
         100, GameState::FinishSuccess},
        {"success, the claim's ad just watched",
         [&] {
             win();
             success()->multiplierAccuracyWidget->multiplierParts = {{{-90.0F, 90.0F}, 3.0F}};
             Press(success()->claimButton);
             // No time runs after the ad's end, so the game is left in the very frame of the
             // reward. All 300 coins, 100 times 3, must be stored by then, and no panel is owed
             // any more.
             EndAd(true);
         },
         300},
        {"success, taken just before",
         [&] {
             win();
             // The plain answer is left at once as well. It adds nothing to the 100 already
             // stored, but it settles the panel and is the one row that ends the retry's help
             // before the relaunch.
             Press(success()->getButton);
         },
         100, GameState::Menu, true, true},
        {"fail",
         [this] {
             // A lost level pays nothing, does not count and leaves no panel to show again, so the
             // next launch goes to the menu.
             Game().FailGameplay(false);
             RunSeconds(1.0);
         },
         0, GameState::Menu, false},
        {"new cards",
         [this] {
             // The cards are given as a bonus, which pays 100 coins although the level number
             // stays. What comes back at the next launch is the cards panel, not the success
             // panel.
             GiveEarnedCards({NewCard(0)}, true);
             CoreEventSystem::RaiseOnShowNewCards({NewCard(0)}, false, false);
             RunSeconds(1.0);
         },
         100, GameState::CardsEarned, false},
    };

    for (const Case& leave : cases) {
        for (const bool isKilled : {false, true}) {
            SCOPED_TRACE(std::string(leave.name) + (isKilled ? ", killed" : ", quit"));
            // Taken before the panel opens, since the coins and the level are stored while it
            // opens and not when it is answered.
            const int before = Coins();
            const int level = GlobalSaveData::Level();
            // Set anew for each round, because a round that ends on a plain answer clears it. The
            // check after the relaunch can then tell a kept flag from a cleared one.
            GlobalSaveData::IsLastQuestionFailed = true;
            // The meter leads on to the next level, not to a bonus level.
            GlobalSaveData::CurrentStep = 0;
            leave.onPanel();
            // A killed game skips Quit, so whatever the next launch finds must have been stored
            // earlier, at the moment it was earned.
            if (!isKilled) {
                App().Quit();
            }
            Relaunch();
            EXPECT_EQ(Coins() - before, leave.paid);
            EXPECT_EQ(GlobalSaveData::Level() - level, leave.isWin ? 1 : 0);
            EXPECT_EQ(State(), leave.shown);
            EXPECT_EQ(GlobalSaveData::IsLastQuestionFailed, !leave.endsRetry);

            if (leave.shown == GameState::FinishSuccess) {
                // Ended again on the panel, it comes back again; answered, it pays nothing more.
                Relaunch();
                // With interstitials off, no ad can come between the answer and the state that
                // follows it.
                Game().isInterEnabled = false;
                // The panel that came back opens with its usual delay, so its button is awaited. A
                // failed wait ends the test here, before a press that could not land.
                ASSERT_TRUE(RunUntil([&] { return CanPress(success()->getButton); }, 5.0));
                Press(success()->getButton);
                EXPECT_FALSE(GlobalSaveData::IsLastQuestionFailed);
            }
            // The menu, or the leaderboard that a won level brings before it.
            ASSERT_TRUE(
                RunUntil([] { return State() == GameState::Menu || State() == GameState::LeaderBoardTime; }, 20.0));
            // Everything owed has been shown by now, so one more launch must start in the menu
            // with the same balance and level. A record that was not cleared would bring its panel
            // back here.
            App().Quit();
            Relaunch();
            EXPECT_EQ(State(), GameState::Menu) << "shown once";
            EXPECT_EQ(Coins() - before, leave.paid);
            EXPECT_EQ(GlobalSaveData::Level() - level, leave.isWin ? 1 : 0);

            // Prepares the next round as the fixture prepared the first: a level in play, with the
            // search for an opponent behind it.
            Game().isInterEnabled = false;
            StartLevel();
            RunSeconds(OpponentSearchSeconds);
        }
    }
}

// The record may bring a panel back, but the balance must stay at 500 and the level where it was,
// whatever the record claims.
TEST_F(ResultsTest, ADamagedRecordOfWhatIsStillToBeShownTakesNothingBackAndGivesNothingMore) {
    MoneyController::Instance()->AddMoney(500);
    // Read once for all rows. The owner levels below stay right through the loop because no round
    // may change the level, which is checked at the end of each.
    const int level = GlobalSaveData::Level();
    struct Case {
        const char* name;
        UnshownGains record;
        /// What the launch shows first.
        GameState shown;
    };
    // With the game at level 6, the level counted last is 5. The first row names it as the owner
    // and gets its panel; the rows that name 6, 0 or 4 owe nothing and lead to the menu.
    const std::vector<Case> cases{
        // Far more coins than any level paid, and a card that the catalog does not hold.
        {"the last level's panel, with huge coins and an unknown card",
         {.cards = {999'999}, .levelCoins = 1'000'000'000, .coins = 1'000'000'000, .ownerLevel = level - 1},
         GameState::FinishSuccess},
        {"a panel owed by no level counted", {.levelCoins = 100, .coins = 100, .ownerLevel = level}, GameState::Menu},
        {"a pack row owed by no level counted", {.packRow = OwedPackRow::First, .ownerLevel = 0}, GameState::Menu},
        {"the second pack row owed by no level counted",
         {.packRow = OwedPackRow::Second, .ownerLevel = level - 2},
         GameState::Menu},
    };

    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        GlobalSaveData::Unshown = damaged.record;
        // The record is stored, and a frame is run, before the game is left, so that the launch
        // after it reads the damaged values.
        GlobalSaveData::Store();
        RunFrames(1);
        App().Quit();
        Relaunch();
        Game().isInterEnabled = false;

        ASSERT_EQ(State(), damaged.shown) << "no unknown card, no panel and no pack row that no level owes";
        if (damaged.shown == GameState::FinishSuccess) {
            const Ref<FinishSuccessPanel> panel = Screens().finishSuccessPanel;
            ASSERT_TRUE(RunUntil([&] { return CanPress(panel->getButton); }, 5.0));
            // Answering the panel must not pay out the billion in the record, nor take it from the
            // 500 in the balance.
            Press(panel->getButton);
            RunSeconds(1.2);
        }
        EXPECT_EQ(Coins(), 500);
        EXPECT_EQ(GlobalSaveData::Level(), level);
        App().Quit();
        Relaunch();
        EXPECT_EQ(State(), GameState::Menu) << "shown once";
    }
}

// The stored balance and the number on the counter are separate values. Here the kill falls while
// the coins still fly, so the counter has to catch up on the second showing without going past the
// balance.
TEST_F(ResultsTest, ACardsPanelShownAgainAfterAKillFliesItsLevelsCoinsOnce) {
    // Worked out before the cards are given, because the level's money enters the balance at that
    // point and not when the coins land.
    const int balance = Coins() + RemoteConfigs::MoneyAmountPerLevel;
    const std::vector<int> earned = {NewCard(0)};
    GiveEarnedCards(earned, true);
    ShowEarnedCards(earned, true);
    // Open, its coins on their way, its card not yet gone.
    RunSeconds(0.5);
    ASSERT_EQ(State(), GameState::CardsEarned);
    Relaunch();
    ASSERT_EQ(State(), GameState::CardsEarned) << "the card comes again";

    ASSERT_TRUE(RunUntilState(GameState::Menu, 20.0));
    // The menu can be reached before the last coin has landed, so the counter gets two more
    // seconds. Coins that flew for both showings would leave it one level's money too high.
    RunSeconds(2.0);
    EXPECT_EQ(Scene::FindFirst<CurrencyPanel>()->currencyHudWidget->CurrencyAmount(), balance) << "the counter";
    EXPECT_EQ(Coins(), balance);
}

// The heading depends on the type of the last game: a loss against an opponent reads YOU LOSE, a
// loss in the match game reads FAILED.
TEST_F(ResultsTest, AfterACardGameTheHeadingNamesTheWinner) {
    // Takes either panel type, since both have a verdictText. In a generic lambda the panel's type
    // is dependent, so the call needs the template keyword before Get.
    const auto heading = [](const auto& panel) {
        return panel->verdictText->Object()->template Get<Text>()->GetText();
    };
    Game().FailGameplay(false);
    RunSeconds(1.0);
    EXPECT_EQ(heading(Screens().finishFailPanel), "YOU LOSE");

    Game().FinishWithPanels();
    RunSeconds(1.0);
    EXPECT_EQ(heading(Screens().finishSuccessPanel), "YOU WIN!");

    // A level with nobody to beat.
    GlobalSaveData::LastGameType = MiniGamePrefabType::MatchGame;
    Game().FailGameplay(false);
    RunSeconds(1.0);
    EXPECT_EQ(heading(Screens().finishFailPanel), "FAILED");
}

// This layout is built by hand because the type of the panel has to be set before Initialize. It
// shows the money but leaves the payment to others, so the balance must be the same before and
// after.
TEST_F(ResultsTest, TheLayoutWithADoneButtonCountsUpButPaysNothing) {
    const Ref<FinishSuccessPanel> panel = Instantiate([](SceneObject& root) {
        Ref<FinishSuccessPanel> built = Scenes::BuildSuccessPanel(root);
        built->finishPanelType = FinishSuccessPanel::FinishSuccessPanelType::DoneWithMoney;
        return built;
    });
    panel->Initialize(&Game(), nullptr);
    GlobalSaveData::IsLastQuestionFailed = true;
    // Raised by hand in place of a won level. The flag must fall at this event already, before the
    // panel is even shown.
    GameplayController::OnLevelWonCounted.Raise();
    EXPECT_FALSE(GlobalSaveData::IsLastQuestionFailed) << "a panel left unanswered leaves no retry help behind";
    const int coins = Coins();
    panel->ShowPanel();

    RunSeconds(1.0);
    // Catches the number in the middle of its count: after one second anything from 65 to 85
    // passes, still short of a level's 100. The text has to begin with a number, or std::stoi
    // throws.
    EXPECT_NEAR(std::stoi(panel->moneyEarnedText->GetText()), 75, 10);
    Press(panel->doneButton);
    Press(panel->doneButton);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(finishes, 1);
}

// Covers two free buttons, the continue of a reversed fail panel and the retry of a panel without
// rewarded offers. In both cases the result is checked while the interstitial is still open.
TEST_F(ResultsTest, TheFreeWaysOnFromALossShowAnInterstitialButDoNotWaitForIt) {
    Game().isInterEnabled = true;
    // Two interstitials are wanted within seconds of each other, so the pause between them has to
    // be switched off.
    Sdk::MarketingSDK::Settings()->DiscardInterstitialCooldown = true;
    Sdk::MarketingSDK::Ads()->OnInterstitialShowed.Subscribe(
        this, [this](const std::string&, const std::string&, const std::string& origin, const std::string& screen) {
            ads.push_back(origin + "/" + screen);
        });
    const Ref<Button> closeAd = Find<Sdk::UI::DummyInterstitialAd>()->closeButton;

    Game().FailGameplay(true);
    Press(Screens().finishFailPanel->continueButton);
    // Read before the ad is closed: the move from level 6 to 7 must not hang on it. Only the way
    // to the menu is awaited after the close.
    EXPECT_EQ(GlobalSaveData::Level(), 7);
    Press(closeAd);
    ASSERT_TRUE(RunUntilState(GameState::Menu));

    const Ref<FinishFailPanel> withoutOffers = Instantiate([](SceneObject& root) {
        Ref<FinishFailPanel> built = Scenes::BuildFailPanel(root);
        built->showRewardedButton = false;
        return built;
    });
    withoutOffers->Initialize(&Game(), nullptr);
    // Hidden and shown again, so that what is checked is the state that ShowPanel sets up and not
    // what the scene was built with.
    withoutOffers->HidePanel();
    withoutOffers->ShowPanel();
    RunSeconds(3.0);
    // After three seconds the late buttons are out too, and the retry must be the single one
    // found. With offers off, no rewarded button may be among them.
    EXPECT_THAT(withoutOffers->Object()->GetAllInChildren<Button>(),
                ElementsAre(withoutOffers->rewardedLessRetryButton));

    Press(withoutOffers->rewardedLessRetryButton);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(GlobalSaveData::Level(), 7);
    EXPECT_THAT(ads, ElementsAre("continue/finish_fail", "retry/finish_fail"));
}

// One row for each way out of the fail panel. A reversed panel swaps the roles: moving on is free
// and the retry costs an ad.
struct FailCase {
    bool isReversed;
    // A pointer to a member, because the rows are built before any game runs and there is no panel
    // yet to take a button from. The test applies it to the panel of its own launch.
    Ref<Button> FinishFailPanel::*button;
    /// Empty for a button without an ad.
    std::string ad;
    // Has no meaning in a row without an ad, where the test skips EndAd.
    bool isWatched;
    // True when the level number goes from 6 to 7, false when the same level is played again.
    bool movesOn;
};

class FailPanelTest : public ResultsTest, public testing::WithParamInterface<FailCase> {};

// The second click, raised directly, must change nothing: one finish, at most one ad and at most
// one level forward.
TEST_P(FailPanelTest, RetriesOrMovesOnOnce) {
    // The names are bound by position, so they have to follow the order of the fields in FailCase.
    const auto& [isReversed, button, ad, isWatched, movesOn] = GetParam();
    FinishFailPanel& panel = *Screens().finishFailPanel;
    Game().FailGameplay(isReversed);

    RunSeconds(1.3);
    // After 1.3 seconds a button with an ad can be pressed and a free one cannot, so one
    // comparison covers both kinds.
    EXPECT_EQ(CanPress(panel.*button), !ad.empty()) << "the free way comes later";
    Press(panel.*button);
    (panel.*button)->OnClick.Raise();
    if (!ad.empty()) {
        EndAd(isWatched);
        EXPECT_THAT(ads, ElementsAre(ad + "/finish_fail"));
    }

    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(GlobalSaveData::Level(), movesOn ? 7 : 6);
    // The help of a retry is kept for the free retry alone. The rewarded retry clears the flag,
    // although it plays the same level again.
    EXPECT_EQ(GlobalSaveData::IsLastQuestionFailed, button == &FinishFailPanel::retryButton);
}

// A refused ad falls back to what the panel offers for free: the refused continue retries level 6,
// and the refused retry of a reversed panel moves on to level 7.
const FailCase FailCases[] = {
    {false, &FinishFailPanel::retryButton, "", false, false},
    {false, &FinishFailPanel::rewardedContinueButton, "fail_continue", true, true},
    {false, &FinishFailPanel::rewardedContinueButton, "fail_continue", false, false},
    {true, &FinishFailPanel::continueButton, "", false, true},
    {true, &FinishFailPanel::rewardedRetryButton, "fail_retry", true, false},
    {true, &FinishFailPanel::rewardedRetryButton, "fail_retry", false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailCase. The second row prints as "fail_continue_moves_on", where the default would be a dump
// of bytes.
void PrintTo(const FailCase& failCase, std::ostream* out) {
    *out << (failCase.ad.empty() ? "free" : failCase.ad) << (failCase.movesOn ? "_moves_on" : "_retries");
}

INSTANTIATE_TEST_SUITE_P(Buttons, FailPanelTest, testing::ValuesIn(FailCases));

// All cards of a showing are given before the panel opens, so being owned is not enough for a
// stamp. In the first showing the owned card is stamped, the first copy of card 0 is not, its
// second copy is, and card 1 is new: "D-D-". Later showings build on what the earlier ones gave.
TEST_F(ResultsTest, TheStampLooksOnlyAtTheCardsOfThisShowing) {
    const Ref<CardsEarnedPanel> panel = Screens().cardsEarnedPanel;
    const int owned = CollectionController::Instance()->OpenCommonCards().front()->id;
    const struct {
        std::vector<int> ids;
        std::string_view stamps;
    } showings[] = {
        {{owned, NewCard(0), NewCard(0), NewCard(1)}, "D-D-"},
        {{NewCard(1)}, "D"},
        {{NewCard(2), NewCard(0)}, "-D"},
    };

    double finishedAt = 0.0;
    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, [&] { finishedAt = Time::Now(); });

    for (const auto& [ids, stamps] : showings) {
        const double start = Time::Now();
        // The showing with one card is the bonus, so of the three it alone pays the 100 coins
        // checked at the end.
        GiveEarnedCards(ids, ids.size() == 1);
        ShowEarnedCards(ids, ids.size() == 1);
        RunSeconds(1.2);
        EXPECT_EQ(Stamps(*panel), stamps);

        RunSeconds(4.0);
        const float timePerCard = panel->appearInterval + panel->disappearInterval;
        // The time grows with the number of cards. The 5.2 seconds run in each round have to
        // outlast 1.25 plus four cards' time; otherwise finishedAt still holds the value from
        // before, and slower cards need a longer wait.
        EXPECT_NEAR(finishedAt - start, 1.25 + timePerCard * static_cast<float>(ids.size()), 0.2);
    }
    EXPECT_EQ(Coins(), 100) << "only the bonus showing pays";
}

// A picture must be at least as wide as it is drawn, while half of it must be too small. For a
// card drawn 300 pixels wide, a texture of 512 passes, 256 is too small and 1024 is too large.
TEST_F(ResultsTest, AFanLoadsItsPicturesNoSmallerThanItDrawsThemButNoLargerThanItNeeds) {
    const Ref<CardsEarnedPanel> panel = Screens().cardsEarnedPanel;
    // One card is drawn larger than half its picture, three smaller.
    for (const std::vector<int>& ids : {std::vector{NewCard(0)}, std::vector{NewCard(1), NewCard(2), NewCard(3)}}) {
        GiveEarnedCards(ids, false);
        ShowEarnedCards(ids, false);
        std::vector<Ref<Card2D>> shown;
        // Sizes can be compared only once the cards have grown to their target scale. The list is
        // refilled at each poll and kept for the checks below. The test for an empty list is
        // needed because all_of holds for no cards at all.
        ASSERT_TRUE(RunUntil([&] {
            shown = panel->cardsRoot->GetAllInChildren<Card2D>();
            std::erase_if(shown, [](const Ref<Card2D>& card) { return !card->IsActiveAndEnabled(); });
            return !shown.empty() && std::ranges::all_of(shown, [](const Ref<Card2D>& card) {
                return std::abs(card->Object()->LocalScale().x - card->targetScale) < 1e-3F;
            });
        }));
        ASSERT_EQ(shown.size(), ids.size());
        for (const Ref<Card2D>& card : shown) {
            const float drawn = RectOf(*card->memeImage)->ScreenRect().Width();
            const int loaded = card->memeImage->GetSprite()->texture->Width();
            EXPECT_GE(static_cast<float>(loaded), drawn) << ids.size();
            EXPECT_LT(static_cast<float>(loaded) / 2.0F, drawn) << ids.size();
        }
        // Lets this showing run out before the next one fills the same root.
        RunSeconds(4.0);
    }
}

// The second click comes straight after the first, with no time in between, so the panel has to be
// closed to answers from the first click on.
TEST_F(ResultsTest, TheEndPanelPaysAndClosesTheLevelOnce) {
    GiveEarnedCards({NewCard(0)}, true);
    CoreEventSystem::RaiseOnShowNewCards({NewCard(0)}, false, false);

    const Ref<Button> collect = Screens().miniGameEndUI->collectButton;
    Press(collect);
    collect->OnClick.Raise();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(finishes, 1);
}

// The callback hears of the ad alone. A refused ad reports false and closes the panel; a collect
// finishes the level and reports nothing, so one answer remains after two offers.
TEST_F(ResultsTest, TheRewardedEndPanelReportsTheAdButNotACollect) {
    const Ref<MiniGameEndWithRewarded> panel = Screens().miniGameEndWithRewarded;
    std::vector<bool> answers;
    // The card is registered before each offer, as the panel shows cards that are already owned.
    // The last two strings come back as the origin and screen of the ad, "again/end".
    const auto offer = [&] {
        CollectionController::Instance()->RegisterOpenedCards(NewCard(0));
        CoreEventSystem::RaiseOnShowRewardedNewCards(
            {NewCard(0)}, [&](bool wasWatched) { answers.push_back(wasWatched); }, true, "Again", "again", "end");
    };

    offer();
    Press(panel->rewardedButton);
    EndAd(false);
    RunSeconds(3.0);
    EXPECT_FALSE(panel->IsShown() || panel->collectButton->IsActiveAndEnabled());

    offer();
    Press(panel->collectButton);
    EXPECT_THAT(ads, ElementsAre("again/end"));
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(finishes, 1);
}

// The same pop-up serves two offers in turn, one declined and one accepted, so it also has to be
// ready again after it has closed.
TEST_F(ResultsTest, TheRewardedPopUpAnswersEachOfferOnceAndCloses) {
    const Ref<RewardedPopUp> popUp = Instantiate([](SceneObject& root) {
        Theme::MakeScreen(root, Theme::Layer::Notice);
        Ref<RewardedPopUp> built = Theme::Group(root, "PopUp")->Add<RewardedPopUp>();
        built->rewardedButton = Theme::RewardedButton(built, "", Theme::At::Center());
        built->rewardedButtonText = Theme::CaptionOf(built->rewardedButton);
        built->noThanksButton = Theme::NoThanks(built, Theme::At::Center(0.0F, -300.0F));
        built->noThanksDelay = 1.0F;
        return built;
    });
    // With rewarded ads off, the rewarded button answers true at once, and there is no ad to end.
    Game().isRewardedEnabled = false;

    std::vector<bool> answers;
    for (const Ref<Button>& button : {popUp->noThanksButton, popUp->rewardedButton}) {
        popUp->UIEventSystemOnOnPrepareNewCardRewarded(
            {}, [&](bool answer) { answers.push_back(answer); }, "Go", "", "");
        Press(button);
        // Taps the place where the button was, while the pop-up is closing. A second answer from
        // this tap would make the list below longer than two.
        TapOn(*button);
        RunSeconds(1.5);
        EXPECT_EQ(popUp->Object()->LocalScale(), Vec3(0.0F));
    }
    EXPECT_THAT(answers, ElementsAre(false, true));
}

} // namespace
} // namespace Jestrum::UI
