/*
 * Plays card games in the running game and checks them from outside: the tests tap cards and
 * buttons, let game time pass, then read the round's state, the save data, the money and what lies
 * where on the screen. Save data, remote settings and switches that shape a game are set first,
 * then Begin launches the game and starts a level, and PlayTurn plays one card at a time. A turn
 * goes on long after its tap, so whatever follows either waits for the next hand or lets a stated
 * time pass. Derived fixtures run the same steps with a parameter: a variant, a way of ending the
 * game, a setting or a window size.
 */
#include "game/core/card_round/card_controller.h"

#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/core/card_round/card_controller_opponent.h"
#include "game/core/card_round/deck.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/card_round/round_scoring.h"
#include "game/core/card_round/screen/card_cheer.h"
#include "game/core/card_round/screen/funny_bar_old.h"
#include "game/core/card_round/screen/funny_bar_ui.h"
#include "game/core/card_round/screen/meme_card_mini_game_ui.h"
#include "game/core/card_round/screen/pop_up_text_object.h"
#include "game/core/card_round/screen/searching_versus_screen.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/crowd/character.h"
#include "game/core/crowd/character_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/ui_manager.h"
#include "game_support/game_test.h"
#include "scenes/room/clear_view.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/remote_config/remote_config_definitions.h"

#include <map>
#include <set>

namespace {

using namespace Jestrum;
using testing::ElementsAre;

// Keeps the running totals of both sides' points beside the helpers. Members that reach into the
// scene need a launched game, so they are of use only after Begin or Launch.
class CardRoundTest : public Testing::GameTest {
protected:
    using GameTest::GameTest;

    /// Begins a game, by default of the trade variant, far from a full meter, so that its won level leads on to the
    /// next one, and plays the turns that win it; gives the level and the coins from before.
    std::pair<int, int> WinATradeGame(bool isTrade = true) {
        // The switches go in before Begin, so that they are in place when the game launches.
        SetSwitches(isTrade ? R"({"IsMainGameTrade": true})" : R"({"IsMainGameTrade": false})");
        GlobalSaveData::CurrentPackIndex = 100;
        Begin();
        // Read once the level has started but before its first turn, so that a caller can tell
        // exactly what winning it added.
        const std::pair before{GlobalSaveData::Level(), MoneyController::Instance()->GetMoney()};
        // Returns right after the third tap is taken: the last turn is still running, and callers
        // wait for the moment they need.
        PlayTurns(3);
        return before;
    }

    // Settings that the launch or the deal should see must be made before this call.
    void Begin() {
        UseDummyServices();
        Launch();
        // The handler sits between Launch and StartLevel: the game that owns the subscription
        // exists by then, and no points have been given out yet.
        UIEventSystem::OnSetFunnyBarValues.Subscribe(&Game(), [this](int player, int opponent, float) {
            playerTotal += player;
            opponentTotal += opponent;
        });
        StartLevel();
    }

    // Looked up again at each call instead of being kept, so the helpers still fit after a
    // relaunch has built the scene anew.
    static CardController& Round() { return *Find<CardController>(); }
    static MemeCardMiniGameUI& Screen() { return *Find<MemeCardMiniGameUI>(); }
    static CollectionController& Collection() { return *CollectionController::Instance(); }
    // The index counts in the hand as it is now. Once a card is played two are left, so index 2
    // exists only in a full hand.
    static PlayerCard& HandCard(std::size_t index) { return *Round().PlayerCards().at(index); }
    static Engine::Ref<OpponentCharacter> Opponent() { return Engine::Scene::FindFirst<OpponentCharacter>(); }

    // Keeps the order of the hand, so a test can check the order of the deal as well as its
    // contents.
    static std::vector<int> HandIds() {
        std::vector<int> ids;
        for (const auto& card : Round().PlayerCards()) {
            ids.push_back(card->ID());
        }
        return ids;
    }

    /// Until the cards have come to rest.
    void AwaitHand() {
        const CardController& round = Round();
        // A failed assertion here leaves this helper only; the test that called it goes on,
        // already marked as failed.
        ASSERT_TRUE(RunUntil([&] { return round.IsWaitingForPlay(); }));
        // The round can report that it waits for a play while cards still move, and a tap or a
        // measurement needs them at rest.
        RunSeconds(1.0);
    }

    // Plays the middle card with a single tap and checks that the round took it. It does not wait
    // for the turn to end; the next call does so through AwaitHand. Where a first tap only raises
    // a card, this helper fails.
    void PlayTurn() {
        AwaitHand();
        TapOn(HandCard(1));
        ASSERT_FALSE(Round().IsWaitingForPlay());
    }

    void PlayTurns(int count) {
        for (int turn = 0; turn < count; ++turn) {
            PlayTurn();
        }
    }

    /// The corners of a card's face in its own space: it lies in its x-z plane.
    static constexpr std::array<Engine::Vec3, 4> CardCorners{
        Engine::Vec3(-0.5F, 0.0F, -0.65F), Engine::Vec3(0.5F, 0.0F, -0.65F), Engine::Vec3(-0.5F, 0.0F, 0.65F),
        Engine::Vec3(0.5F, 0.0F, 0.65F)};

    /// What these points of an object cover on the screen.
    static Engine::Rect OnScreen(const Engine::SceneObject& object, std::span<const Engine::Vec3> corners) {
        // Starts inside out, the minimum at the largest float and the maximum at the lowest, so
        // that the first corner replaces both. With no corners the rectangle stays inside out.
        Engine::Rect rect{Engine::Vec2(std::numeric_limits<float>::max()),
                          Engine::Vec2(-std::numeric_limits<float>::max())};
        for (const Engine::Vec3& corner : corners) {
            // Corners go from the object's space to the world and then through the main camera, so
            // the result follows the current window and zoom. For a tilted card it is the upright
            // box around the face.
            const Engine::Vec2 point = Engine::Camera::Main()->WorldToScreenPoint(object.TransformPoint(corner));
            rect.min = glm::min(rect.min, point);
            rect.max = glm::max(rect.max, point);
        }
        return rect;
    }

    static bool Overlap(const Engine::Rect& one, const Engine::Rect& other) {
        // Strict on both axes, so rectangles that merely touch do not overlap: spans 0 to 10 and
        // 10 to 20 fail at 10 < 10.
        return one.min.x < other.max.x && other.min.x < one.max.x && one.min.y < other.max.y && other.min.y < one.max.y;
    }

    /// Leaves the player with only these cards, from the next level on.
    static void OwnOnly(const std::vector<int>& ids) {
        // The cards are added to the collection without emptying it first, so "only these" holds
        // for a save that has none yet. An empty list just ends the first run and leaves the
        // player with no card.
        GlobalSaveData::isFirstRun = false;
        for (const int id : ids) {
            GlobalSaveData::CollectedCardDictionary[id] = {true, 1};
        }
    }

    // Summed from the meter's events since Begin, across every game of the test; nothing sets them
    // back to zero.
    int playerTotal = 0;
    int opponentTotal = 0;
};

TEST_F(CardRoundTest, TheFirstLevelDealsTheInitialCardsInOrderAndIsWon) {
    Begin();
    const std::vector<int> initial = Collection().initialsCardIds;

    for (int turn = 0; turn < 3; ++turn) {
        AwaitHand();
        // Each turn shows the next three initial cards: turn 0 the entries 0 to 2, turn 1 the
        // entries 3 to 5, turn 2 the entries 6 to 8.
        EXPECT_THAT(HandIds(), testing::ElementsAreArray(initial.data() + 3 * turn, 3));
        // Question keys count from 1 while turns count from 0, so the first turn shows Q_1.
        EXPECT_EQ(Find<QuestionController>()->cardText->GetText(),
                  Engine::Localization::Translate(fmt::format("Questions/Q_{}", turn + 1)));

        RunSeconds(4.0);
        // The first level never offers a shuffle, even after four seconds of waiting with a full
        // hand.
        EXPECT_FALSE(Screen().shuffleHandButton->Object()->IsActiveSelf());
        // Taps a different place each turn, so the left, middle and right cards all get played
        // once.
        TapOn(HandCard(turn));
        RunSeconds(7.0);
        // The opponent goes through the same list from its end: the last card in turn 0, the one
        // before it in turn 1, and so on.
        EXPECT_EQ(Opponent()->opponentCardController->PlayedCard()->ID(), *(initial.rbegin() + turn));
    }

    // Together with the seven seconds in the loop this brackets the end: about 10.5 seconds after
    // the third tap the game is still on, and at about 11.2 it is won.
    RunSeconds(3.5);
    EXPECT_EQ(State(), GameState::MainGameplay);
    RunSeconds(0.7);
    EXPECT_EQ(State(), GameState::FinishSuccess);
    EXPECT_EQ(GlobalSaveData::QuestionIndex, 3);
    RunSeconds(1.0);
    // Checked a second after the win, so that a level counted again by the results panel would
    // show up as 3.
    EXPECT_EQ(GlobalSaveData::Level(), 2) << "counted once";
}

TEST_F(CardRoundTest, OnlyAHigherTotalWinsAndALostGameAlsoUsesItsQuestionsUp) {
    // A draw is not a win for the player.
    EXPECT_FALSE(RoundScoring::IsWin(40, 40));

    StartAt(2);
    // The two coefficients tilt the scoring against the player and must be set before the level
    // starts.
    RemoteConfigs::PlayerPointCoef = -50.0F;
    RemoteConfigs::OpponentPointCoef = 50.0F;
    // Close to the end of the questions, so that three turns run over it: 43, 44, then 0 again.
    // The next game is left to start at 1.
    GlobalSaveData::QuestionIndex = 43;
    Begin();

    std::vector<int> questions;
    for (int turn = 0; turn < 3; ++turn) {
        PlayTurn();
        // Read right after the tap, while the question of the turn just played is still the
        // current one.
        questions.push_back(Find<QuestionController>()->GetCurrentQuestion().id);
    }
    ASSERT_TRUE(RunUntilState(GameState::FinishFail));
    // Not strictly less, since equal totals also lose.
    EXPECT_LE(playerTotal, opponentTotal);
    EXPECT_THAT(questions, ElementsAre(43, 44, 0));
    EXPECT_EQ(GlobalSaveData::QuestionIndex, 1);
}

TEST_F(CardRoundTest, TapsDuringTheDealATurnOrAnOutageStartNothing) {
    Begin();
    // A single tap plays, so the opening hand takes none until its last card is in.
    ASSERT_TRUE(RunUntil([] { return Round().PlayerCards().size() == 3; }));
    // All three cards are in the list, but the last is still on its way, so this tap has to be
    // dropped and the hand keeps its three cards.
    TapOn(HandCard(0));
    EXPECT_EQ(Round().PlayerCards().size(), 3U);
    EXPECT_FALSE(HandCard(2).IsClickable());
    // One more interval of the deal brings the last card in, and then the whole hand opens to taps
    // together.
    RunSeconds(DealInterval);
    EXPECT_TRUE(HandCard(0).IsClickable() && HandCard(2).IsClickable());

    AwaitHand();
    // With the connection gone a tap must leave the round waiting, and the same hand must be
    // playable once it is back.
    Round().InternetConnectionChanged(false);
    TapOn(HandCard(0));
    EXPECT_TRUE(Round().IsWaitingForPlay());
    Round().InternetConnectionChanged(true);

    // Three attempts at one turn, two by tap and one by calling the round directly. Only one may
    // count, which leaves two cards; a second play would leave one, and the round number after the
    // next deal would be wrong.
    TapOn(HandCard(0));
    TapOn(HandCard(0));
    Round().PlayCard(HandCard(0));
    EXPECT_EQ(Round().PlayerCards().size(), 2U);
    AwaitHand();
    // Rounds count from 1, so one finished turn gives 2.
    EXPECT_EQ(Round().CurrentRound(), 2);
}

TEST_F(CardRoundTest, InDoubleTapModeTheFirstTapRaisesAndTheSecondPlays) {
    SetSwitches(R"({"IsCardPlaySingleTap": false})");
    Begin();
    ASSERT_TRUE(RunUntil([] { return !Round().PlayerCards().empty(); }));
    EXPECT_TRUE(HandCard(0).IsClickable()) << "a first tap only raises, so the hand takes taps while it is dealt";
    AwaitHand();
    // Screen height in pixels, measured from the bottom. The hand has to be at rest before the
    // first reading, as the later ones are compared with it.
    const auto heightOf = [](std::size_t index) { return ScreenPointOf(*HandCard(index).Object()).y; };
    const float rest = heightOf(0);

    TapOn(HandCard(0));
    RunSeconds(0.6);
    EXPECT_GT(heightOf(0), rest + 30.0F);

    // Raising another card lowers the first one again and still plays nothing.
    TapOn(HandCard(2));
    RunSeconds(0.6);
    EXPECT_NEAR(heightOf(0), rest, 0.1F);
    EXPECT_TRUE(Round().IsWaitingForPlay());

    // The second tap on the card that is already raised is the one that plays it.
    TapOn(HandCard(2));
    EXPECT_FALSE(Round().IsWaitingForPlay());
}

TEST_F(CardRoundTest, ALongGameWithFewCardsWrapsRound) {
    StartAt(2);
    // Two different cards have to fill hands of three for eight turns, so cards must come round
    // again for the game to go on.
    OwnOnly({1, 2});
    RemoteConfigs::RoundCount = 8;
    Begin();

    PlayTurns(8);
    ASSERT_TRUE(RunUntil([] { return State() != GameState::MainGameplay; }, 12.0));
    // The points are not set up here, so the outcome is derived from the totals the events
    // reported, with a draw as a loss.
    EXPECT_EQ(State(), playerTotal > opponentTotal ? GameState::FinishSuccess : GameState::FinishFail);
    EXPECT_EQ(GlobalSaveData::QuestionIndex, 8);
}

TEST_F(CardRoundTest, APlayerWhoOwnsNoCardIsDealtTheInitialOnes) {
    StartAt(2);
    // Past the first run and with an empty collection there is nothing of the player's own to
    // deal.
    OwnOnly({});
    Begin();

    AwaitHand();
    EXPECT_THAT(HandIds(),
                testing::AllOf(testing::SizeIs(3), testing::Each(testing::AnyOfArray(Collection().initialsCardIds))));
    // A full turn and a second hand show that the fallback also works after the opening deal.
    PlayTurn();
    AwaitHand();
}

TEST_F(CardRoundTest, AGameOfNoTurnsHasOne) {
    // A count of zero is treated as one turn: after a single play the game is won instead of
    // ending at once or never.
    RemoteConfigs::RoundCount = 0;
    Begin();
    PlayTurn();
    EXPECT_TRUE(RunUntilState(GameState::FinishSuccess, 12.0));
}

TEST_F(CardRoundTest, InterstitialsFollowTheRoundsThatAskForThem) {
    StartAt(2);
    RemoteConfigs::IsInterAfterRoundTwo = true;
    // Without a cooldown, the short time between two rounds cannot hold the second interstitial
    // back.
    Sdk::MarketingSDKRemoteConfigs::InterstitialCooldown = 0;
    Begin();

    std::vector<std::string> origins;
    // Records only the origin, the third argument, in the order the interstitials appear.
    Sdk::MarketingSDK::Ads()->OnInterstitialShowed.Subscribe(
        &Game(), [&](const auto&, const auto&, const std::string& origin, const auto&) { origins.push_back(origin); });
    PlayTurns(3);
    // Long enough to reach the end of the last turn, so an interstitial after round three would be
    // recorded too; none is expected.
    RunSeconds(12.0);
    EXPECT_THAT(origins, ElementsAre("after_round1", "after_round2"));
}

TEST_F(CardRoundTest, TheOfferedShuffleDealsTheRarestCardsOwned) {
    StartAt(2);
    OwnOnly({46, 64});
    Begin();
    // With rewarded ads off, the tap on the offer has to bring the new hand without one.
    Game().isRewardedEnabled = false;
    const Engine::SceneObject& button = *Screen().shuffleHandButton->Object();

    // Without commons, the third card is one of the other two.
    ASSERT_TRUE(RunUntil([&] { return button.IsActiveSelf(); }));
    TapOn(button);
    EXPECT_FALSE(button.IsActiveSelf());
    AwaitHand();
    // Three cards from two ids: 46 and 64 are both there and one of them comes twice, whichever it
    // is.
    EXPECT_THAT(HandIds(), testing::AllOf(testing::SizeIs(3), testing::IsSupersetOf({46, 64})));

    PlayTurn();
    // The collection grows in the middle of the game. The next shuffle must see the new card, and
    // with three ids owned no card has to repeat.
    Collection().RegisterOpenedCards(5);
    AwaitHand();
    ASSERT_TRUE(RunUntil([&] { return button.IsActiveSelf(); }));
    TapOn(button);
    AwaitHand();
    EXPECT_THAT(HandIds(), testing::UnorderedElementsAre(5, 46, 64));
}

TEST_F(CardRoundTest, AShuffledHandTakesTapsAtOnceAndAnEarlyPlayWaitsForTheDeal) {
    StartAt(2);
    Begin();
    Game().isRewardedEnabled = false;
    const Engine::SceneObject& button = *Screen().shuffleHandButton->Object();
    ASSERT_TRUE(RunUntil([&] { return button.IsActiveSelf(); }));
    TapOn(button);
    // The old hand is gone as soon as the offer is tapped and the new deal has already laid its
    // first card.
    ASSERT_EQ(Round().PlayerCards().size(), 1U);
    EXPECT_TRUE(HandCard(0).IsClickable());

    ASSERT_TRUE(RunUntil([] { return Round().PlayerCards().size() == 3; }));
    RunSeconds(0.1);
    // The third card is listed but not yet in place. Unlike in an opening hand this tap is not
    // lost: the hand stays at three for now and falls to two when the deal is done.
    TapOn(HandCard(0));
    EXPECT_EQ(Round().PlayerCards().size(), 3U) << "the turn waits until the last card is in";
    RunSeconds(DealInterval);
    EXPECT_EQ(Round().PlayerCards().size(), 2U);

    AwaitHand();
    // A refilled hand in round 2 shows that the early tap played exactly one turn.
    EXPECT_EQ(Round().PlayerCards().size(), 3U);
    EXPECT_EQ(Round().CurrentRound(), 2);
}

TEST_F(CardRoundTest, GoingHomeAtAnyMomentLeavesAGameThatStartsAfresh) {
    StartAt(2);
    SetSwitches(R"({"IsMainGameTrade": true})");
    Begin();
    AwaitHand();
    // Kept to compare at the end, as going home and starting again must keep the same opponent.
    const auto opponent = Opponent();
    // Counts the cards in the whole scene, so one left behind on the table or in flight would be
    // found wherever it is.
    const auto cardCount = [] { return Engine::Scene::FindAll<MemeCard>().size(); };

    // Goes home, checks that nothing of the broken-off game is left, and starts the next. Each
    // wait below therefore counts from a fresh start or from the first card played in it.
    const auto goHomeAndRestart = [&] {
        TapOn(*Screen().homeButton);
        ASSERT_TRUE(RunUntilState(GameState::Menu, 2.0));
        EXPECT_EQ(cardCount(), 18U) << "Only the two decks remain.";
        EXPECT_FALSE(Screen().shuffleHandButton->Object()->IsActiveSelf());
        StartLevel();
    };

    RunSeconds(4.0);
    goHomeAndRestart();
    // These moments lie before any card is played, during the opening and the deal.
    for (const double seconds : {0.5, 3.0, 6.5}) {
        RunSeconds(seconds);
        goHomeAndRestart();
    }
    // These lie after a play, from just after the tap to well past the answer of the opponent.
    for (const double seconds : {0.3, 5.5, 11.2, 13.0}) {
        PlayTurn();
        RunSeconds(seconds);
        goHomeAndRestart();
    }

    AwaitHand();
    EXPECT_EQ(Opponent(), opponent);
    EXPECT_EQ(Round().CurrentRound(), 1);
    // Still the first question, since a game that was broken off uses none up.
    EXPECT_EQ(Find<QuestionController>()->GetCurrentQuestion().id, 0);
}

TEST_F(CardRoundTest, TheWinnerOfATradeGameSweepsTheOpponentsCards) {
    SetSwitches(R"({"IsMainGameTrade": true})");
    Begin();
    PlayTurns(3);
    // By now the opponent has answered the third card, so its played card can be taken hold of
    // before the sweep.
    RunSeconds(7.0);
    const auto piled = Opponent()->opponentCardController->PlayedCard();

    ASSERT_TRUE(RunUntilState(GameState::CardsEarned));
    EXPECT_LT(piled->Object()->Position().z, -3.0F);
    // The opponent plays the initial cards from the end of the list, so the last three are the
    // ones won. One copy of each is added to the one already counted.
    for (const int id : std::span(Collection().initialsCardIds).last(3)) {
        EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.at(id).count, 2);
    }

    ASSERT_TRUE(RunUntilState(GameState::FinishSuccess));
    // The state changes first and the card is removed with the frame after it. The reference then
    // turns false by itself.
    RunFrames(1);
    EXPECT_FALSE(piled);
}

/// Either variant, by whether it trades.
class CardRoundHomeTest : public CardRoundTest, public testing::WithParamInterface<bool> {};

TEST_P(CardRoundHomeTest, HomeIsOffFromTheMomentAWonGameIsCountedSoItsLevelIsPlayedAndPaidOnce) {
    const bool isTrade = GetParam();
    const auto [level, coins] = WinATradeGame(isTrade);
    // The level goes up while the state is still the main gameplay, so there is a stretch in which
    // the win is saved but not yet shown. Going home in it would leave a counted game unfinished,
    // hence the button that is switched off.
    ASSERT_TRUE(RunUntil([&] { return GlobalSaveData::Level() == level + 1; }, 20.0)) << "the last turn decides it";
    EXPECT_EQ(State(), GameState::MainGameplay);
    EXPECT_FALSE(Screen().homeButton->IsInteractable());

    // Home is tapped in every frame of the rest of the turn and of the sweep; the game goes on to its panels all the
    // same.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The tap is part of the condition, so it is repeated each time the condition is
            // looked at until the state changes.
            TapOn(*Screen().homeButton);
            return State() != GameState::MainGameplay;
        },
        20.0));
    // Only the trade variant shows the earned cards first; the other goes straight to the success
    // panel.
    EXPECT_EQ(State(), isTrade ? GameState::CardsEarned : GameState::FinishSuccess);
    ASSERT_TRUE(RunUntilState(GameState::FinishSuccess, 20.0));
    RunSeconds(1.0);
    // Checked a second into the panel, so a late second count would be seen.
    EXPECT_EQ(GlobalSaveData::Level(), level + 1);
    if (isTrade) {
        EXPECT_EQ(MoneyController::Instance()->GetMoney(), coins + RemoteConfigs::MoneyAmountPerLevel);
        for (const int id : std::span(Collection().initialsCardIds).last(3)) {
            EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.at(id).count, 2) << "swept once";
        }
    }
}

// Runs the test for false and true and puts a word instead of an index into each name.
INSTANTIATE_TEST_SUITE_P(Variants, CardRoundHomeTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Trade" : "NoTrade"; });

/// A won trade game pays its level, its coins and the swept cards as its last turn decides it; the rest of the turn,
/// the sweep and its panels only show them.
class CardRoundEndingTest : public CardRoundTest, public testing::WithParamInterface<bool> {};

TEST_P(CardRoundEndingTest, AWonTradeGameIsPaidOnceWhateverEndsItOnTheCardsPanel) {
    // False quits the app properly before the first relaunch, true relaunches without it.
    const bool isKilled = GetParam();
    const auto [level, coins] = WinATradeGame();
    ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 20.0));

    // Two launches in a row, since a reward paid again at start-up could also come from the
    // second. Only the first one follows the parameter; before the second the app is always quit.
    for (int launch = 0; launch < 2; ++launch) {
        if (!isKilled || launch > 0) {
            App().Quit();
        }
        Relaunch();
        // Level, coins and cards are compared with the values from before the game, so paying them
        // again on either launch shows as a difference.
        EXPECT_EQ(GlobalSaveData::Level(), level + 1) << "the next launch plays the next level";
        EXPECT_EQ(MoneyController::Instance()->GetMoney(), coins + RemoteConfigs::MoneyAmountPerLevel);
        for (const int id : std::span(Collection().initialsCardIds).last(3)) {
            EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.at(id).count, 2) << "swept once";
        }
        // The swept cards had not been seen, nor the level's coins: both come again, in the order of the game.
        EXPECT_EQ(State(), GameState::CardsEarned);
    }

    // Keeps an interstitial from coming between the button and the next screen.
    Game().isInterEnabled = false;
    ASSERT_TRUE(RunUntilState(GameState::FinishSuccess, 20.0));
    const auto panel = Find<UI::UIManager>()->finishSuccessPanel;
    // Being enabled is not enough: the button must also be what a pointer at its centre would hit,
    // or the tap would go to whatever covers it.
    const auto canPress = [&] {
        const Engine::Ref<Engine::Selectable> get = panel->getButton;
        return get->IsActiveAndEnabled() && get->IsInteractable() &&
               Engine::UiEvents::PointerHandlerAt(ScreenPointOf(*get->Object())) == get.Get();
    };
    ASSERT_TRUE(RunUntil(canPress, 5.0));
    RunSeconds(0.5);
    TapOn(*panel->getButton);
    ASSERT_TRUE(RunUntil([] { return State() == GameState::Menu || State() == GameState::LeaderBoardTime; }, 20.0));
    // By now both panels have been seen, so this launch must not bring them back, and the totals
    // must still be those of a single win.
    App().Quit();
    Relaunch();
    // The day's wheel may come now, as after any launch.
    EXPECT_TRUE(State() == GameState::Menu || State() == GameState::WheelOfFortune) << "shown once";
    EXPECT_EQ(MoneyController::Instance()->GetMoney(), coins + RemoteConfigs::MoneyAmountPerLevel);
    EXPECT_EQ(GlobalSaveData::Level(), level + 1);
}

INSTANTIATE_TEST_SUITE_P(QuitOrKill, CardRoundEndingTest, testing::Bool());

TEST_F(CardRoundTest, TheRouletteStopsOnTheOpponentWhoThenEnters) {
    SetSwitches(R"({"IsNewCharacter": true})");
    Begin();
    // Hidden while the opponent is being searched for, and back once the search screen has closed.
    EXPECT_FALSE(Screen().homeButton->Object()->IsActiveSelf());
    RunSeconds(5.0);

    const auto search = Find<Versus::SearchingVersusScreen>();
    EXPECT_FALSE(search->Object()->IsActiveSelf());
    EXPECT_TRUE(Screen().homeButton->Object()->IsActiveSelf());
    EXPECT_THAT(Opponent()->Object()->name, testing::StartsWith("opponent_b"));
    // The portrait on which the search stops must belong to the figure that walks in, which the
    // shared name proves.
    EXPECT_EQ(search->imageCenter->GetSprite()->name, "avatars/" + Opponent()->Object()->name);

    // The new set's laugh has only three blend shapes.
    PlayTurn();
    const auto member = Find<CharacterController>()->ActiveCharacters().front();
    ASSERT_TRUE(RunUntil([&] { return member->skinnedMeshRenderer->BlendShapeWeight(2) > 90.0F; }, 3.0));
    // Three shapes have the indices 0 to 2, so index 3 must read as zero and not fail.
    EXPECT_EQ(member->skinnedMeshRenderer->BlendShapeWeight(3), 0.0F);
    EXPECT_TRUE(member->tear1->IsEmitting());
}

TEST_F(CardRoundTest, TheTableTheHandAndItsOfferKeepToTheBottomOfEveryWindowShapeCoverNoCardAndTheCardsTakeTaps) {
    StartAt(2);
    Begin();
    Engine::SceneObject& shuffle = *Screen().shuffleHandButton->Object();
    ASSERT_TRUE(RunUntil([&] { return shuffle.IsActiveInHierarchy(); }));
    RunSeconds(0.5);
    // Divided by the canvas scale, so heights are in canvas units and can be compared between
    // windows of different sizes.
    const auto aboveTheBottom = [](const Engine::SceneObject& object) {
        return ScreenPointOf(object).y / Engine::Canvas::ScaleFactor();
    };
    const auto cardWidth = [] {
        return OnScreen(*HandCard(1).Object(), CardCorners).Size().x / Engine::Canvas::ScaleFactor();
    };
    // How far the picture is zoomed in, as the table shows it.
    const auto tableSpread = [this] {
        return glm::distance(ScreenPointOf(*Round().cardCollectTransform),
                             ScreenPointOf(*Round().playerDeck->Object())) /
               Engine::Canvas::ScaleFactor();
    };
    // Something on the table, the hand over it, and the meter over the question that rides on the camera.
    const std::array<const Engine::SceneObject*, 3> framed{&*Round().cardCollectTransform, HandCard(1).Object(),
                                                           Screen().funnyBarUI->Object()};
    std::vector<float> heights;
    for (const Engine::SceneObject* object : framed) {
        heights.push_back(aboveTheBottom(*object));
    }
    // Both sizes are taken in the window the test starts with, before any resize, as the measure
    // for the rest.
    const float designWidth = cardWidth();
    const float designSpread = tableSpread();
    Engine::SceneObject& prompt =
        *Round().Object()->Parent()->Find("Prompt")->GetAllInChildren<Engine::Text>().front()->Object()->Parent();
    ASSERT_TRUE(prompt.IsActiveInHierarchy());

    // Width over height is 0.5625, then 0.75, then about 0.43. The narrowest comes last because
    // the tap at the end is made in it.
    for (const Engine::Vec2& window :
         {Engine::Vec2(540.0F, 960.0F), Engine::Vec2(720.0F, 960.0F), Engine::Vec2(411.0F, 960.0F)}) {
        Engine::Screen::SetSize(window);
        // Gives the camera and the layout time to take up the new size before anything is
        // measured.
        RunFrames(2);
        const std::string shape = fmt::format("in a window {} wide", window.x);
        // Another shape zooms in on the picture about a line under the hand: a wider one until the hand's cards are a
        // quarter of its width, while the meter keeps its place over the question; a taller one on the crowd and the
        // table, while the hand, which would be cut at the sides, keeps its place and size, and the meter rises.
        const float zoom = tableSpread() / designSpread;
        // An object that belongs to the picture keeps its distance to the table in proportion: 100
        // units apart at a zoom of 1.2 becomes 120, give or take one.
        const auto followsThePicture = [&](std::size_t index) {
            EXPECT_NEAR(aboveTheBottom(*framed[index]) - aboveTheBottom(*framed[0]),
                        (heights[index] - heights[0]) * zoom, 1.0F)
                << index << " " << shape;
        };
        const auto keepsItsPlace = [&](std::size_t index) {
            EXPECT_NEAR(aboveTheBottom(*framed[index]), heights[index], 1.0F) << index << " " << shape;
        };
        const float aspect = window.x / window.y;
        if (std::abs(aspect - Engine::Camera::DesignAspect) < 1e-3F) {
            EXPECT_NEAR(zoom, 1.0F, 1e-3F);
            keepsItsPlace(0);
        } else {
            EXPECT_GT(zoom, 1.1F) << shape;
        }
        const bool isWider = aspect > Engine::Camera::DesignAspect;
        // The hand grows with the zoom only in a wider window; in a taller one its cards keep
        // their width.
        EXPECT_NEAR(cardWidth(), designWidth * (isWider ? zoom : 1.0F), 1.0F) << shape;
        // Hand and meter swap roles: in a wide window the hand moves with the picture and the
        // meter stays, in a tall one it is the other way round.
        isWider ? followsThePicture(1) : keepsItsPlace(1);
        isWider ? keepsItsPlace(2) : followsThePicture(2);
        const Engine::Rect button = Engine::RectOf(shuffle)->ScreenRect();
        EXPECT_GT(button.min.y / Engine::Canvas::ScaleFactor(), 150.0F) << "clear of the banner";
        // The question as it opens out over the table, nearly as wide as the picture, is not cut at the sides.
        const Engine::Rect question =
            OnScreen(*Find<QuestionController>()->cardUnravelTransform->cardTransform,
                     std::array{Engine::Vec3(-1.1F, -0.33F, 0.0F), Engine::Vec3(1.1F, 0.33F, 0.0F)});
        EXPECT_GT(question.min.x, 0.0F) << shape;
        EXPECT_LT(question.max.x, window.x) << shape;

        // The offer below the hand, the prompt above it, and the opponent's cards across the table.
        std::vector<std::pair<std::string, Engine::Rect>> neighbours{{"offer", button},
                                                                     {"prompt", Engine::RectOf(prompt)->ScreenRect()}};
        for (const auto& card : Opponent()->opponentCardController->Object()->GetAllInChildren<MemeCard>()) {
            neighbours.emplace_back("opponent's card", OnScreen(*card->Object(), CardCorners));
        }
        // Each card of the hand is held against each neighbour, so a failure names both the card
        // and what covers it.
        for (std::size_t card = 0; card < 3; ++card) {
            const Engine::Rect face = OnScreen(*HandCard(card).Object(), CardCorners);
            for (const auto& [name, rect] : neighbours) {
                EXPECT_FALSE(Overlap(face, rect))
                    << name << " over card " << card << " in a window " << window.x << " wide";
            }
        }
    }
    TapOn(HandCard(1));
    EXPECT_FALSE(Round().IsWaitingForPlay()) << "a tap in the tall window plays the card drawn under it";
}

TEST_F(CardRoundTest, ACheerAtItsLargestLeavesBothPlayedCardsInSight) {
    StartAt(2);
    Begin();
    PlayTurn();
    // Both cards lie at their reveal places by now, so the places can stand in for the cards.
    RunSeconds(7.5);
    const auto topOf = [](const Engine::SceneObject& place) {
        float top = 0.0F;
        // Two opposite corners, of which the higher one on the screen counts.
        for (const Engine::Vec3& corner : {Engine::Vec3(-0.5F, 0.0F, 0.65F), Engine::Vec3(0.5F, 0.0F, -0.65F)}) {
            top = std::max(top, Engine::Camera::Main()->WorldToScreenPoint(place.TransformPoint(corner)).y);
        }
        return top;
    };
    const float cardsTop =
        std::max(topOf(*Round().playerCardRevealTransform), topOf(*Round().opponentCardRevealTransform));

    // The cheers are raised by hand, so both kinds are seen whatever rarities were dealt.
    for (const auto& [raise, cheer] : {std::pair(&UIEventSystem::RaiseOnGreatPopUp, Screen().greatText),
                                       std::pair(&UIEventSystem::RaiseOnAmazingPopUp, Screen().amazingText)}) {
        raise();
        RunSeconds(1.9);
        // The lower edge of the cheer must lie above the upper edge of the higher card.
        EXPECT_GT(Engine::RectOf(*cheer->Object())->ScreenRect().min.y, cardsTop);
    }
}

TEST_F(CardRoundTest, BothPlayedCardsAreWholeOnScreenInEveryFrameOfATurnInEveryWindowShape) {
    StartAt(2);
    Begin();
    for (const Engine::Vec2& window :
         {Engine::Vec2(411.0F, 960.0F), Engine::Vec2(540.0F, 960.0F), Engine::Vec2(720.0F, 960.0F)}) {
        Engine::Screen::SetSize(window);
        // The three windows share one game, each taking one of its turns.
        PlayTurn();
        const std::array places{Round().playerCardRevealTransform, Round().opponentCardRevealTransform};
        // Picks the cards that lie within 0.01 of a reveal place. Cards still in flight are left
        // out, so two results mean that both have landed.
        const auto landed = [&] {
            std::vector<const Engine::SceneObject*> cards;
            for (const auto& card : Round().Object()->Parent()->GetAllInChildren<MemeCard>()) {
                for (const auto& place : places) {
                    if (glm::distance(card->Object()->Position(), place->Position()) < 0.01F) {
                        cards.push_back(card->Object());
                    }
                }
            }
            return cards;
        };
        int framesWithBoth = 0;
        // Through the turn, until the crowd goes quiet after the opponent's card.
        constexpr int TurnFrames = 630;
        for (int frame = 0; frame < TurnFrames; ++frame) {
            RunFrames(1);
            const auto cards = landed();
            framesWithBoth += cards.size() == 2 ? 1 : 0;
            for (const Engine::SceneObject* card : cards) {
                const Engine::Rect face = OnScreen(*card, CardCorners);
                EXPECT_TRUE(face.min.x >= 0.0F && face.max.x <= window.x && face.min.y >= 0.0F &&
                            face.max.y <= window.y)
                    << "a played card spans " << face.min.x << " to " << face.max.x << " in a window " << window.x
                    << " wide";
            }
            // True only in the first frame that shows both cards, so each window gives one
            // picture.
            if (framesWithBoth == 1 && cards.size() == 2) {
                SaveScreenshot(fmt::format("card_round_played_{}", window.x));
            }
        }
        // Without this the test would pass even if no card ever reached its place.
        EXPECT_GT(framesWithBoth, 0) << window.x;
    }
}

TEST_F(CardRoundTest, ACheerNamesTheRarityAndWhoseCardRaisedIt) {
    StartAt(2);
    OwnOnly({46, 47, 48});
    Begin();
    const Engine::Ref<Engine::CanvasGroup> great = Screen().greatText;
    const CardCheer& greatSide = *great->Object()->Get<CardCheer>();
    const auto texts = [](const Engine::CanvasGroup& cheer) {
        std::vector<std::string> shown;
        for (const auto& text : cheer.Object()->GetAllInChildren<Engine::Text>()) {
            // Checked on every text read, so each translation must fit its band without shrinking
            // below 36.
            EXPECT_TRUE(text->Layout().fits && text->Layout().fontSize >= 36.0F) << text->GetText();
            shown.push_back(text->GetText());
        }
        return shown;
    };
    // Degrees towards the left.
    const auto lean = [](const Engine::CanvasGroup& cheer) {
        const float z = cheer.Object()->LocalEuler().z;
        // Euler angles may come as 0 to 360, so 350 is read as -10, a lean to the right.
        return z > 180.0F ? z - 360.0F : z;
    };

    // A rare card of the player's own, in the player's colour of the meter.
    PlayTurn();
    ASSERT_TRUE(RunUntil([&] { return great->Object()->IsActiveSelf(); }, 5.0));
    EXPECT_THAT(texts(*great), ElementsAre("RARE!", "YOUR CARD"));
    EXPECT_EQ(greatSide.band->GetColor(), greatSide.playerColor);
    EXPECT_GT(lean(*great), 0.0F) << "towards the player's end of the meter";
    SaveScreenshot("card_round_cheer_player");

    // The opponent's, named and in the opponent's colour, leaning the other way.
    ASSERT_TRUE(RunUntil([] { return Round().IsOpponentCardJudged(); }, 10.0));
    const std::string name = Screen().opponentNameText->GetText();
    // The wording changes with the language, but the opponent's name has to appear in it
    // unchanged.
    for (const auto& language : Engine::Localization::Languages()) {
        Engine::Localization::SetLanguage(language.code);
        for (const auto& [raise, cheer] : {std::pair(&UIEventSystem::RaiseOnGreatPopUp, Screen().greatText),
                                           std::pair(&UIEventSystem::RaiseOnAmazingPopUp, Screen().amazingText)}) {
            raise();
            RunSeconds(0.3);
            EXPECT_THAT(texts(*cheer), testing::Contains(testing::HasSubstr(name))) << language.code;
            EXPECT_EQ(cheer->Object()->Get<CardCheer>()->band->GetColor(), greatSide.opponentColor);
            EXPECT_LT(lean(*cheer), 0.0F);
            SaveScreenshot(fmt::format("card_round_cheer_opponent_{}", language.code));
        }
    }
}

TEST_F(CardRoundTest, BoughtStoolsAddToTheCrowdAsFarAsTheRoomHasSeats) {
    // No level is started: the crowd already sits in the room after the launch.
    Launch();
    const CharacterController& crowd = *Find<CharacterController>();
    const auto first = crowd.ActiveCharacters().front();
    EXPECT_EQ(crowd.ActiveCharacters().size(), 4U);

    Jestrum::Idle::IdleSaveData::StoolCount = 99;
    // Writing the save field alone tells nobody, so the event has to follow it. The 99 stools then
    // fill the room to its six seats.
    CoreEventSystem::RaiseOnStoolCountChanged();
    EXPECT_EQ(crowd.ActiveCharacters().size(), 6U);
    // The crowd is added to and not built anew, so its first member is still the same one.
    EXPECT_EQ(crowd.ActiveCharacters().front(), first);
}

TEST_F(CardRoundTest, TheOldMeterFillsTowardsItsFullValue) {
    Launch();
    const FunnyBarUI& meter = *Find<FunnyBarUI>();
    const Engine::Slider& bar = *meter.playerOldFunnyBar->fillSlider;

    // The points add up over two showings: 60 and then 50 make 110 of 185.
    for (const int points : {60, 50}) {
        UIEventSystem::RaiseOnShowFunnyBar(true);
        UIEventSystem::RaiseOnSetFunnyBarPoints(points, 0, 1.5F);
        RunSeconds(2.1);
    }
    EXPECT_FLOAT_EQ(bar.Value(), 110.0F / 185.0F);
    EXPECT_FALSE(meter.Object()->IsActiveSelf());

    UIEventSystem::RaiseOnSetFunnyBarPoints(500, 0, 1.5F);
    // The reset comes while the bar is still filling and must win: the bar may not creep up again
    // afterwards.
    UIEventSystem::RaiseOnResetFunnyBar();
    RunSeconds(2.1);
    EXPECT_EQ(bar.Value(), 0.0F);
}

TEST_F(CardRoundTest, TheNewMeterIsATugOfWarThatStartsEven) {
    RemoteConfigs::IsOldFunnyBarUI = false;
    Launch();
    const FunnyBarUI& meter = *Find<FunnyBarUI>();

    UIEventSystem::RaiseOnShowFunnyBar(true);
    UIEventSystem::RaiseOnSetFunnyBarPoints(50, 0, 1.5F);
    RunSeconds(1.6);
    // Each side starts with 30, so an even meter is 30 of 60. Fifty points for the player make (30
    // + 50) / (60 + 50), which is 80 / 110.
    EXPECT_FLOAT_EQ(meter.slider->Value(), 80.0F / 110.0F);
    EXPECT_TRUE(meter.goingRight->Object()->IsActiveInHierarchy());

    UIEventSystem::RaiseOnSetFunnyBarPoints(0, 40, 1.5F);
    RunSeconds(1.6);
    // Forty for the opponent enlarge only the whole: 80 / 150. The arrow towards the player's gain
    // goes out.
    EXPECT_FLOAT_EQ(meter.slider->Value(), 80.0F / 150.0F);
    EXPECT_FALSE(meter.goingRight->Object()->IsActiveSelf());
    // The texts show the points alone, without the 30 each side starts with.
    EXPECT_EQ(meter.playerPointText->GetText(), "50");
    EXPECT_EQ(meter.opponentPoint->GetText(), "40");
}

TEST_F(CardRoundTest, AMeterWhoseFormIsSwitchedDuringAGameLeavesNoBarBehind) {
    Launch();
    const FunnyBarUI& meter = *Find<FunnyBarUI>();
    // Looks at both forms at once, the new meter and the two old bars, so one left on after the
    // switch is noticed.
    const auto isAnyFormShown = [&] {
        return meter.Object()->IsActiveSelf() || meter.playerOldFunnyBar->Object()->IsActiveSelf() ||
               meter.opponentOldFunnyBar->Object()->IsActiveSelf();
    };

    for (const bool isOldFormFirst : {true, false}) {
        DebugOptions::IsOldFunnyBarUI = isOldFormFirst;
        UIEventSystem::RaiseOnShowFunnyBar(true);
        EXPECT_TRUE(isAnyFormShown());

        // The form changes between showing and hiding, so hiding must also reach the form that is
        // no longer chosen. Both directions are tried.
        DebugOptions::IsOldFunnyBarUI = !isOldFormFirst;
        UIEventSystem::RaiseOnShowFunnyBar(false);
        EXPECT_FALSE(isAnyFormShown()) << "The game began in the old form: " << isOldFormFirst;
    }
}

TEST_F(CardRoundTest, AFloatingSpriteRisesFadesAndRemovesItself) {
    const auto sprite = Spawn<Engine::SpriteRenderer>();
    sprite->Object()->Add<PopUpTextObject>();

    RunSeconds(2.1);
    // Compared exactly, as the rise ends on its target and does not overshoot it.
    EXPECT_EQ(sprite->Object()->Position().y, 4.0F);
    EXPECT_EQ(sprite->color.a, 0.0F);
    RunSeconds(0.2);
    // The reference turns false once the object has removed itself.
    EXPECT_FALSE(sprite);
}

TEST_F(CardRoundTest, EveryQuestionFitsItsCardInEveryLanguage) {
    Launch();
    const QuestionController& questions = *Find<QuestionController>();

    for (const auto& language : Engine::Localization::Languages()) {
        Engine::Localization::SetLanguage(language.code);
        // Questions are numbered from 1, so the last number is included.
        for (int number = 1; number <= questions.totalQuestionCount; ++number) {
            questions.cardText->SetText(Engine::Localization::Translate(fmt::format("Questions/Q_{}", number)));
            EXPECT_TRUE(questions.cardText->Layout().fits) << questions.cardText->GetText();
            // A text could fit by shrinking, so the size it ends up with has a lower limit as
            // well.
            EXPECT_GE(questions.cardText->Layout().fontSize, 52.0F) << questions.cardText->GetText();
        }
    }
}

/// Draws each setting's phases with a full crowd, and leaves the pictures in the build's "shots" folder.
class CardRoundPictureTest : public CardRoundTest, public testing::WithParamInterface<int> {
protected:
    // These pictures need real drawing, so the base is told to draw offscreen.
    CardRoundPictureTest() : CardRoundTest(Drawing::Offscreen) {}

    // The seconds count from the previous picture, not from the start of the game. The budget is
    // then held against the last frame drawn.
    void ShootAfter(double seconds, const std::string& phase) {
        RunSeconds(seconds);
        SaveScreenshot(fmt::format("card_round_{}_{}", GetParam(), phase));

        const Engine::FrameStatistics& frame = Engine::Renderer::LastFrame();
        EXPECT_LE(frame.drawCalls, 120) << phase;
        EXPECT_LE(frame.triangles, 60'000) << phase;
    }
};

TEST_P(CardRoundPictureTest, EveryPhaseStaysWithinTheDrawingBudget) {
    const int levelId = GetParam();
    StartAt(2, levelId);
    OwnOnly({1, 2, 3, 4, 46, 47, 48, 49, 64, 65, 66, 67});
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    if (levelId == 2) {
        // The busiest setting, in the last room with every upgrade.
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = 99;
        for (int id = 0; id < 100; ++id) {
            // Each entry repeats its key as its first value.
            Idle::IdleSaveData::UnlockablesData[id] = {id, 99};
        }
    }
    GlobalSaveData::IsLastQuestionFailed = levelId != 4;
    // Odd settings draw the old meter and even ones the new, so both forms fall under the budget.
    RemoteConfigs::IsOldFunnyBarUI = levelId % 2 == 1;
    // Doubled braces stand for single ones in the format, and {0} is used twice: setting 2 gets
    // true for both switches, the others false.
    SetSwitches(fmt::format(R"({{"IsMainGameTrade": {0}, "IsNewCharacter": {0}}})", levelId == 2));
    Launch();
    Game().isInterEnabled = false;

    ShootAfter(3.0, "a_menu");
    StartLevel();
    ShootAfter(2.0, "a_search");
    ShootAfter(5.5, "b_question");
    ShootAfter(7.0, "c_hand");
    TapOn(HandCard(1));
    ShootAfter(1.2, "d_played");
    ShootAfter(1.0, "e_reaction");
    ShootAfter(3.75, "f_answer");
    ShootAfter(1.5, "f_reaction");
    AwaitHand();
    // AwaitHand has already let the cards settle, so no further time is needed.
    ShootAfter(0.0, "g_second_hand");
    // With the card tapped above this makes three turns, and the last picture is taken after the
    // third.
    PlayTurns(2);
    ShootAfter(12.1, "h_end");
}

// The end of the range is not included, so the settings are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Settings, CardRoundPictureTest, testing::Range(1, 6));

} // namespace

namespace {

/// A round's opening, frame by frame, in a window of each shape.
class CardRoundOpeningTest : public CardRoundTest, public testing::WithParamInterface<Engine::Vec2> {};

TEST_P(CardRoundOpeningTest, NoFigureHangsCutByTheTopEdgeAsTheOpponentDropsIn) {
    // A figure that falls in passes the top edge on its way; one that lingers there stands cut, on whatever is behind.
    // Figures in their seats are left to the framing of each view, which cuts the crowd on purpose.
    constexpr double LongestCut = 0.25;
    const Engine::Vec2 window = GetParam();
    StartAt(3);
    Jestrum::Idle::IdleSaveData::StoolCount = 6;
    Engine::Screen::SetSize(window);
    UseDummyServices();
    // Does the steps of Begin one by one, as the crowd needs time between the launch and the start
    // of the level.
    Launch();
    // The crowd takes its seats in the room first.
    RunSeconds(CharacterController::CrowdEntranceDuration + 0.5);
    StartLevel();

    // Keyed by figure, so the time of one never adds to that of another. The last tops are kept
    // for the comparison with the frame before.
    std::map<const Figure*, double> cutSeconds;
    std::map<const Figure*, float> lastTop;
    std::set<const Figure*> fallers;
    const double end = Engine::Time::Now() + 8.0;
    while (Engine::Time::Now() < end) {
        RunFrames(1);
        std::vector<const Figure*> figures;
        for (const auto& member : Find<CharacterController>()->ActiveCharacters()) {
            figures.push_back(member.Get());
        }
        // The opponent may not be there yet or still be hidden, and counts only once it is shown.
        if (const auto opponent = Opponent(); opponent && opponent->Object()->IsActiveInHierarchy()) {
            figures.push_back(opponent.Get());
        }
        for (const Figure* figure : figures) {
            const Engine::MeshRenderer& body = *figure->skinnedMeshRenderer;
            const Engine::Bounds bounds = body.mesh->LocalBounds();
            // The middle of the upper side of the mesh's bounds, carried to the screen, stands for
            // the top of the head.
            const float top = Engine::Camera::Main()
                                  ->WorldToScreenPoint(body.Object()->TransformPoint(
                                      {bounds.Center().x, bounds.max.y, bounds.Center().z}))
                                  .y;
            // A seated figure has a local height of zero, so anything above that is on its way
            // down.
            const bool isOffItsSeat = figure->Object()->LocalPosition().y > 0.0F;
            if (isOffItsSeat) {
                fallers.insert(figure);
            }
            // By the game's own rule, whether the game hides the figure meanwhile or not.
            const bool isCut =
                isOffItsSeat && Jestrum::Scenes::ClearView::IsCutByTheTop(*Engine::Camera::Main(), body,
                                                                          Jestrum::Scenes::ClearView::NothingCovered());
            if (isCut) {
                cutSeconds[figure] += Engine::Time::Delta();
                // Still on its way down: a hundredth of the screen a frame at least.
                EXPECT_FALSE(lastTop.contains(figure) && lastTop[figure] - top < 0.01F * window.y)
                    << figure->Object()->name << " stands cut by the top edge at " << top << " in a window " << window.x
                    << " wide";
            }
            // Stored whether the figure is cut or not, so the first cut frame can already be
            // compared.
            lastTop[figure] = top;
        }
    }
    // Only the opponent drops in here, and it lands in its seat.
    ASSERT_EQ(fallers.size(), 1U);
    EXPECT_EQ(Opponent()->Object()->LocalPosition().y, 0.0F);
    for (const auto& [figure, seconds] : cutSeconds) {
        EXPECT_LT(seconds, LongestCut) << figure->Object()->name << " in a window " << window.x << " wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CardRoundOpeningTest,
                         testing::Values(Engine::Vec2(411.0F, 960.0F), Engine::Vec2(540.0F, 960.0F),
                                         Engine::Vec2(720.0F, 960.0F)),
                         [](const auto& info) { return fmt::format("{}_wide", info.param.x); });

} // namespace
