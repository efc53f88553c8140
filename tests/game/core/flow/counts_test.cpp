/*
 * Plays a table of scenes up to the frame in which a win, a loss or a setting is decided, then
 * starts the game twice more and checks that the stored value is still there and has not grown. A
 * row brings the play, a way to read the value and the words for the screen that a launch should
 * open on; the fixture's helpers play the mini-games and leave the awaited number in `expected`.
 * One test body runs each row with a quit before each relaunch and again without one, so a value
 * written at quitting alone would be caught. Helpers set the save data before the launch and read
 * a starting count before the win adds to it.
 */
#include "game/core/card_round/card_controller.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/minigames/card_memory/card_memory_gameplay_controller.h"
#include "game/minigames/card_memory/memory_card.h"
#include "game/minigames/card_trade/arm_controller.h"
#include "game/minigames/card_trade/card_trade_gameplay_controller.h"
#include "game/minigames/card_trade/card_trade_mini_game_ui.h"
#include "game/minigames/card_trade/trade_handler.h"
#include "game/minigames/card_trade/trade_opponent_controller.h"
#include "game/minigames/match/match_game_controller.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/menu/settings_popup.h"
#include "game/screens/results/finish_fail_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game_support/screen_test.h"

#include <functional>
#include <tuple>

namespace Jestrum {
namespace {

using namespace Engine;

/// What a launch shows first, in a word.
std::string Showing(GameState state) {
    // A state without a word of its own still yields its number, so a failed comparison tells
    // which screen came instead.
    switch (state) {
    case GameState::Menu: return "menu";
    case GameState::CardsEarned: return "cards";
    case GameState::FinishSuccess: return "result";
    case GameState::MainGameplay: return "level";
    default: return fmt::format("state {}", static_cast<int>(state));
    }
}

/// What a level counts towards the next, and what the player sets or is shown once, whatever ends the game after the
/// frame that decides it: the next launch finds it counted, once, and shows what is owed.
class CountTest : public Testing::ScreenTest {
public:
    struct Row {
        // Becomes part of the test's name, so it must be unique among the rows and hold letters,
        // digits and underscores alone.
        const char* name;
        /// Launches and plays up to the deciding frame; sets `expected`.
        std::function<void(CountTest&)> play;
        /// What is counted, as the game holds it.
        std::function<int()> counted;
        /// What a launch after shows first, as `Showing` words it, or what the row's own look gives.
        std::string shown;
        // By default the state is read straight after the relaunch, with no frames run in between.
        // It stands last so that rows can leave it out of their braces.
        std::function<std::string(CountTest&)> look = [](CountTest&) { return Showing(State()); };
    };

    // A failed assertion here leaves this helper alone, and its caller runs on. The test body's
    // check around `play` is what stops the test then.
    void PressPlay() {
        Press(Screens().menuPanel->startButton);
        ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
    }

    /// Plays a card round that the first level's hand wins, by default of the trade variant.
    void WinACardRound(bool isTrade = true) {
        SetSwitches(isTrade ? R"({"IsMainGameTrade": true})" : R"({"IsMainGameTrade": false})");
        GlobalSaveData::CurrentPackIndex = 100;
        UseDummyServices();
        Launch();
        StartLevel();
        // Read after the launch and before the first card, so the win is not yet in it. A level is
        // worth one question per round: an index of 6 and 3 rounds would make 9.
        expected = GlobalSaveData::QuestionIndex + RemoteConfigs::RoundCount;
        const CardController& round = *Find<CardController>();
        for (int turn = 0; turn < RemoteConfigs::RoundCount; ++turn) {
            // A turn's tap waits until the round asks for a card. The loop ends on the last tap,
            // with the opponent's answer still to come, which is where `RunToTheLastTurnsDecision`
            // takes over.
            ASSERT_TRUE(RunUntil([&] { return round.IsWaitingForPlay(); }));
            RunSeconds(1.0);
            TapOn(*round.PlayerCards().at(1));
        }
    }

    /// From the last tap to the frame in which the opponent's last card decides the game: its crowd, its meter and the
    /// rest of the turn are still to come.
    void RunToTheLastTurnsDecision() {
        // Taken before the decision, so this must be called straight after the last tap. Were the
        // level already counted, the wait for one more would run out.
        const int level = GlobalSaveData::Level();
        // 5.75 seconds in all. The limit is part of the test: a level counted late, towards the
        // end of the turn, fails here.
        constexpr double UntilTheOpponentsCard = 0.75 + 4.5 + 0.5;
        ASSERT_TRUE(RunUntil([&] { return GlobalSaveData::Level() == level + 1; }, UntilTheOpponentsCard)) << "counted";
        // Shows that the count came while the level was still on screen and not with the panel
        // after it.
        ASSERT_EQ(State(), GameState::MainGameplay);
    }

    /// Finds every pair, and stops at the tap on the last one or once its cards' panel has come.
    void WinAMemoryGame(bool isStoppedAtTheLastTap) {
        UseDummyServices();
        StartAt(2, MemoryLevel);
        Launch();
        expected = GlobalSaveData::MemoryGamePlayCount + 1;
        PressPlay();
        const auto handler = ActiveLevel().As<CardMemoryMiniGame::CardMemoryGameplayController>()->memoryHandler;
        auto cards = handler->Cards();
        // Sorting by ID puts the two cards of a pair side by side: IDs 3, 1, 3, 1 become 1, 1, 3,
        // 3, so the loop taps places 0 and 1, then 2 and 3. This needs each ID to occur exactly
        // twice.
        std::ranges::sort(cards, {}, &CardMemoryMiniGame::MemoryCard::ID);
        for (std::size_t i = 0; i < cards.size(); i += 2) {
            // Waited for once per pair, before its first card; the second tap follows with no
            // wait.
            ASSERT_TRUE(RunUntil([&] { return handler->IsInputActive(); }));
            TapOn(*cards[i]);
            TapOn(*cards[i + 1]);
        }
        if (isStoppedAtTheLastTap) {
            ASSERT_EQ(State(), GameState::MainGameplay) << "the last pair's show has not ended";
        } else {
            ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 10.0));
        }
    }

    /// Links every meme to its emoji, and stops while the verdict shows.
    void WinAMatchGame() {
        UseDummyServices();
        StartAt(2, MatchLevel);
        Launch();
        expected = GlobalSaveData::CurrentEmojiPuzzleLevel + 1;
        PressPlay();
        const auto game = ActiveLevel().As<MatchGame::MatchGameController>();
        // A copy, so the order stays as it was read whatever the game does while the links are
        // drawn.
        const std::vector<int> answers = game->CurrentLevel().correctOrder;
        for (std::size_t meme = 0; meme < answers.size(); ++meme) {
            // The answer at a meme's place is the index of its emoji: with 2, 0, 1, meme 0 goes to
            // emoji 2, meme 1 to emoji 0 and meme 2 to emoji 1.
            const auto emoji = static_cast<std::size_t>(answers[meme]);
            Drag(ScreenPointOf(*game->memeObjects[meme]->Object()), ScreenPointOf(*game->emojiObjects[emoji]->Object()),
                 2);
        }
        // Input closed while the level is still the state marks the moment wanted: judged, but
        // with no panel yet.
        ASSERT_FALSE(game->IsActive()) << "judged";
        ASSERT_EQ(State(), GameState::MainGameplay) << "the verdict has not ended";
    }

    /// Bargains with a rival who takes any trade, or with one who takes none until the ad forces it.
    void Trade(bool isForced) {
        using namespace CardTradeMiniGame;
        UseDummyServices();
        GlobalSaveData::CurrentPackIndex = 100;
        StartAt(2, TradeLevel);
        Launch();
        const Ref<TradeHandler> referee = ActiveLevel().As<CardTradeGameplayController>()->tradeHandler;
        const auto screen = Find<CardTradeMiniGame::UI::CardTradeMiniGameUI>();
        // Adds one for each card the rival throws, by either event. The count starts from zero, so
        // the rows that compare it with `Unshown` need that list to be empty at the start.
        // Subscribed before play begins, so that the first throw is not missed.
        const auto take = [this](TradeCard&) { ++expected; };
        referee->opponentHand->OnCardThrown.Subscribe(referee, take);
        referee->opponentHand->OnDoubleThrow.Subscribe(referee, take);
        TradeOpponentController& rival = *referee->opponentHand;
        rival.acceptMax = isForced ? 0.0F : 100.0F;
        // Zero in both modes, which leaves `acceptMax` as the one setting that tells a willing
        // rival from an unwilling one.
        rival.acceptRandomness = rival.addMax = 0.0F;

        // Leaving the level also ends the wait, so a trade that closes early does not use up the
        // 15 seconds. True therefore does not prove that it is the player's turn; the state check
        // at the end covers that case.
        const auto awaitTurn = [&] {
            return RunUntil([&] { return referee->IsPlayerTurn() || State() != GameState::MainGameplay; }, 15.0);
        };
        const ButtonController& buttons = *referee->playerHand->arm->buttonController;
        PressPlay();
        ASSERT_TRUE(awaitTurn());
        Drag(ScreenPointOf(*referee->playerHand->MyHand().front()->Object()), ScreenPointOf(*referee->table));
        ASSERT_TRUE(awaitTurn());
        if (isForced) {
            // Asks for more until the refusals bring up the button that forces the trade, ten
            // times at most. If it has not come by then, the tap below is still made and the
            // closing checks decide.
            for (int move = 0; move < 10 && !screen->forceTradeButton->Object()->IsActiveSelf(); ++move) {
                TapOn(*buttons.moreButton);
                ASSERT_TRUE(awaitTurn());
            }
            TapOn(*screen->forceTradeButton);
        } else {
            TapOn(*buttons.acceptButton);
            RunSeconds(3.0);
        }
        ASSERT_EQ(State(), GameState::MainGameplay) << "the sweep has not ended";
        // Without this, a rival who gave nothing would let the row pass by comparing zero with
        // zero.
        ASSERT_GT(expected, 0) << "the rival gave cards";
    }

    /// The launch shows the menu, and whether it offers play at once or first the book's hint.
    std::string OffersPlay() {
        // The button is judged after a second and a half, not in the launch's first frame. A start
        // button that cannot be pressed is what reads as ", hint".
        RunSeconds(1.5);
        return Showing(State()) + (CanPress(Screens().menuPanel->startButton) ? ", play" : ", hint");
    }

    // Static because the rows are built when the suite is registered, before a fixture exists.
    // Whatever touches the game must therefore stay inside the lambdas, which are handed the
    // running test.
    static std::vector<Row> AllRows();

    static constexpr int MatchLevel = 6;
    static constexpr int TradeLevel = 7;
    static constexpr int MemoryLevel = 8;
    // Each test gets a fresh fixture, so this starts at zero. `play` must have set it by the time
    // it returns.
    int expected = 0;
};

// Defined here, so that the rows may play as the fixture does.
std::vector<CountTest::Row> CountTest::AllRows() {
    return {
        {"AWonCardRoundAsItsLastTurnDecidesIt",
         [](CountTest& test) {
             ASSERT_NO_FATAL_FAILURE(test.WinACardRound());
             ASSERT_NO_FATAL_FAILURE(test.RunToTheLastTurnsDecision());
         },
         [] { return GlobalSaveData::QuestionIndex; }, "cards"},
        {"AWonCardRoundWithoutTradeAsItsLastTurnDecidesIt",
         [](CountTest& test) {
             // The same win without the trade variant owes no cards, so the next launch opens on
             // the result.
             ASSERT_NO_FATAL_FAILURE(test.WinACardRound(false));
             ASSERT_NO_FATAL_FAILURE(test.RunToTheLastTurnsDecision());
         },
         [] { return GlobalSaveData::QuestionIndex; }, "result"},
        {"AWonCardRoundOnItsCardsPanel",
         [](CountTest& test) {
             // Plays on past the decision to the panel, with the same number expected: reaching
             // the panel must not count the level again.
             ASSERT_NO_FATAL_FAILURE(test.WinACardRound());
             ASSERT_TRUE(test.RunUntilState(GameState::CardsEarned, 20.0));
         },
         [] { return GlobalSaveData::QuestionIndex; }, "cards"},
        {"AWonMemoryGameAtTheTapOnItsLastPair", [](CountTest& test) { test.WinAMemoryGame(true); },
         [] { return GlobalSaveData::MemoryGamePlayCount; }, "cards"},
        {"AWonMemoryGameOnItsCardsPanel", [](CountTest& test) { test.WinAMemoryGame(false); },
         [] { return GlobalSaveData::MemoryGamePlayCount; }, "cards"},
        {"AWonMatchGameAsItsVerdictShows", [](CountTest& test) { test.WinAMatchGame(); },
         [] { return GlobalSaveData::CurrentEmojiPuzzleLevel; }, "cards"},
        {"AnAgreedTradeAsItsTableIsSwept", [](CountTest& test) { test.Trade(false); },
         [] { return static_cast<int>(GlobalSaveData::Unshown.cards.size()); }, "cards"},
        {"ATradeForcedByAnAdInTheAdsFrame", [](CountTest& test) { test.Trade(true); },
         [] { return static_cast<int>(GlobalSaveData::Unshown.cards.size()); }, "cards"},
        {"RetryOnALostLevel",
         [](CountTest& test) {
             UseDummyServices();
             StartAt(6);
             test.Launch();
             test.StartLevel();
             ActiveLevel()->FailMiniGame(false);
             const auto& panel = *test.Screens().finishFailPanel;
             const Ref<Button> retry = panel.retryButton;
             // The panel needs time to come up after the failure, so the press waits until the
             // button can take it.
             ASSERT_TRUE(test.RunUntil([&] { return CanPress(retry); }, 10.0));
             test.Press(retry);
             // Flags are read as 1 or 0, so that they fit the same comparison as the counts.
             test.expected = 1;
         },
         [] { return GlobalSaveData::IsLastQuestionFailed ? 1 : 0; }, "menu"},
        {"TheLeaderboardOnceItHasSavedTheCollectionsCounts",
         [](CountTest& test) {
             UseDummyServices();
             // Long packs: no bonus level comes between the level and the board.
             RemoteConfigs::PackFillSize = "50,50";
             StartAt(6);
             test.Launch();
             // The remote values that the launch took switch it off for the tests.
             DebugOptions::IsLeaderboardOpen = true;
             test.StartLevel();
             ActiveLevel()->FinishWithGameplayDone(false, true);
             const Ref<UI::FinishSuccessPanel> panel = test.Screens().finishSuccessPanel;
             test.Game().isInterEnabled = false;
             test.Press(panel->getButton);
             ASSERT_TRUE(test.RunUntilState(GameState::LeaderBoardTime, 20.0)) << Showing(State());
             const CollectionController& collection = *CollectionController::Instance();
             // The collection's own counts are the measure for the saved ones: 4 common, 2 rare
             // and 1 epic open cards would make 7.
             test.expected = collection.OpenCount(Rarity::Common) + collection.OpenCount(Rarity::Rare) +
                             collection.OpenCount(Rarity::Epic);
             // The common count turning positive is taken as the sign of the save, so at least one
             // common card must be open. The other two are compared a frame later, as part of the
             // sum.
             ASSERT_TRUE(test.RunUntil([&] { return GlobalSaveData::CommonCardCount > 0; }, 20.0));
         },
         [] { return GlobalSaveData::CommonCardCount + GlobalSaveData::RareCardCount + GlobalSaveData::EpicCardCount; },
         ""},
        {"TheBooksHintAsTheLevelAfterAWonOneIsMade",
         [](CountTest& test) {
             UseDummyServices();
             RemoteConfigs::PackFillSize = "50,50";
             StartAt(2);
             GlobalSaveData::IsCollectionTutorialShown = false;
             test.Launch();
             // Checks the starting point: before the win the menu offers play, so the hint is not
             // yet due.
             ASSERT_EQ(test.OffersPlay(), "menu, play");
             test.StartLevel();
             ActiveLevel()->FinishWithGameplayDone(false, true);
             test.Game().isInterEnabled = false;
             test.Press(test.Screens().finishSuccessPanel->getButton);
             // Stops as soon as the hint is marked as shown. The launches after it must then offer
             // play at once and not give the hint again.
             ASSERT_TRUE(test.RunUntil([] { return GlobalSaveData::IsCollectionTutorialShown; }, 20.0));
             test.expected = 1;
         },
         [] { return GlobalSaveData::IsCollectionTutorialShown ? 1 : 0; }, "menu, play",
         [](CountTest& test) { return test.OffersPlay(); }},
        {"TheSoundSwitchedOff",
         [](CountTest& test) {
             UseDummyServices();
             StartAt(2);
             test.Launch();
             test.Press(test.Screens().menuPanel->settingsButton);
             test.Press(test.Screens().menuPanel->settingsPopup->soundToggle);
             // The sound must be on at the start for this to mean anything, since it is the press
             // that turns it off. No screen is owed, so the row leaves `shown` empty.
             test.expected = 0;
         },
         [] { return GlobalSaveData::IsSoundEnabled ? 1 : 0; }, ""},
    };
}

// GoogleTest finds this by the type's namespace and prints the row's name in messages; without it,
// it would print the raw bytes of the row.
void PrintTo(const CountTest::Row& row, std::ostream* out) {
    *out << row.name;
}

class CountRowTest : public CountTest, public ::testing::WithParamInterface<std::tuple<CountTest::Row, bool>> {};

TEST_P(CountRowTest, IsStoredInTheFrameThatDecidesItAndALaunchShowsWhatIsOwedOnce) {
    const auto& [row, isKilled] = GetParam();
    // Assertions inside a row leave just its lambda. This wrapper ends the test, so that no
    // relaunch is judged after a play that went wrong.
    ASSERT_NO_FATAL_FAILURE(row.play(*this));
    // The deciding frame ends with its one write.
    RunFrames(1);
    ASSERT_EQ(row.counted(), expected) << "in memory";

    // The first launch shows that the value was stored, the second that launching does not add to
    // it. Nothing is pressed in between, so what is owed stays owed and both expect the same
    // screen.
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(fmt::format("launch {}", launch));
        // The killed variant goes straight to the relaunch, so it has nothing but what the
        // deciding frame wrote.
        if (!isKilled) {
            App().Quit();
        }
        Relaunch();
        EXPECT_EQ(row.counted(), expected);
        if (!row.shown.empty()) {
            EXPECT_EQ(row.look(*this), row.shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, CountRowTest,
                         ::testing::Combine(::testing::ValuesIn(CountTest::AllRows()), ::testing::Bool()),
                         [](const auto& info) {
                             // For example, "TheSoundSwitchedOff_Killed" when the flag is true and
                             // "TheSoundSwitchedOff_Quit" when it is false.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Killed" : "_Quit");
                         });

} // namespace
} // namespace Jestrum
