/*
 * Plays card trades from start to settlement with taps and drags on the screen, and checks the
 * bargaining, the result and the collection afterwards. The fixture subscribes to both hands and
 * collects what each side throws; the tests compare the collection before and after with those two
 * lists. A typical test calls Open, makes moves that each wait until the turn is back with the
 * player, then presses a last button and runs the sweep. The referee says whose turn it is and is
 * the owner passed to each subscription. Rival settings such as acceptMax are set before Open when
 * a test needs a particular answer.
 */
#include "engine/assets/localization.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/card_round/sweeper_arms.h"
#include "game/core/collection/collection_controller.h"
#include "game/minigames/card_trade/card_trade_mini_game_ui.h"
#include "game/minigames/card_trade/ordering.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/ui_manager.h"
#include "scenes/theme/palette.h"
#include "table_game_test.h"

namespace Jestrum::CardTradeMiniGame {
namespace {

using namespace Engine;

/// How the bargaining ends.
enum class Ending { Agreed, Forced, Refused };

// The two lists are never cleared by the helpers, so they grow across trades. A test that plays
// several trades must either expect the sum or clear them itself.
class CardTradeTest : public Testing::TableGameTest<CardTradeGameplayController, UI::CardTradeMiniGameUI> {
protected:
    CardTradeTest() {
        Prepare(7);
        referee = game->tradeHandler;
        // Track subscribes through referee, so the handler has to be stored first.
        Track();
    }

    /// Notes the cards that land on the table.
    void Track() {
        referee->playerHand->OnCardThrown.Subscribe(referee, [this](TradeCard& card) { given.push_back(card.ID()); });
        // The rival's cards are kept as references rather than ids, because later checks read
        // their rarity and position. The same handler serves single and double throws, and each
        // call adds one entry.
        const auto take = [this](TradeCard& card) { offered.emplace_back(card); };
        referee->opponentHand->OnCardThrown.Subscribe(referee, take);
        referee->opponentHand->OnDoubleThrow.Subscribe(referee, take);
    }

    void Open() {
        PressPlay();
        AwaitTurn();
    }

    /// Until the player may move, or the trade is over.
    void AwaitTurn() {
        // A trade that ends never gives the turn back, so leaving MainGameplay ends the wait too.
        // A return therefore does not prove that the player may move; tests that care check the
        // state. A failed assert leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(RunUntil([this] { return referee->IsPlayerTurn() || State() != GameState::MainGameplay; }, 15.0));
    }

    SceneObject& ButtonFor(ButtonType type) const {
        const ButtonController& buttons = *referee->playerHand->arm->buttonController;
        // The enum value is the index, so the array must keep the order of ButtonType. Cancel, for
        // example, picks clearButton.
        return *std::array{buttons.acceptButton, buttons.moreButton, buttons.clearButton}[static_cast<int>(type)];
    }

    /// The lowest and the highest screen height at which any of the object's meshes can show.
    static std::pair<float, float> ScreenHeights(const SceneObject& object) {
        // The range starts inside out, so that the first point on the screen replaces both ends.
        // An object without meshes gives back the screen height and zero.
        std::pair heights(Screen::Size().y, 0.0F);
        for (const Ref<MeshRenderer>& mesh : object.GetAllInChildren<MeshRenderer>()) {
            const Bounds bounds = mesh->WorldBounds();
            // Each bit of corner chooses the far or near side on one axis: corner 5, binary 101,
            // takes max x, min y and max z. All eight are projected, because under a tilted camera
            // any of them may be the lowest or highest on the screen.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 point((corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                                 (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                                 (corner & 4) != 0 ? bounds.max.z : bounds.min.z);
                const float y = Camera::Main()->WorldToScreenPoint(point).y;
                heights = {std::min(heights.first, y), std::max(heights.second, y)};
            }
        }
        return heights;
    }

    void Request(ButtonType type) {
        TapOn(ButtonFor(type));
        // A press that did not count would leave the turn with the player, and AwaitTurn would
        // then return at once as if the rival had answered. This check tells the two apart.
        ASSERT_FALSE(referee->IsPlayerTurn());
        AwaitTurn();
    }

    /// Whether the button stands grey, as it does while a press on it would not count.
    bool IsResting(ButtonType type) const { return ButtonFor(type).Find("Resting")->IsActiveSelf(); }

    const std::vector<Ref<TradeCard>>& Hand() const { return referee->playerHand->MyHand(); }

    // The words are compared in the language now set, so the term is translated at the moment of
    // the call. The image must be visible as well, since old text may remain in a hidden one.
    bool RivalSays(std::string_view term) const {
        return screen->noCardImage->IsActiveInHierarchy() &&
               screen->rivalWords->GetText() == Localization::Translate(term);
    }

    /// What the screen shows now reads whole in every language, and no text of it lies over another.
    void ExpectTidyInEveryLanguage(const std::string& phase) {
        for (const char* language : {"en", "es", "de"}) {
            Localization::SetLanguage(language);
            // One frame lets the texts take up the new language before they are measured.
            RunFrames(1);
            const std::vector<Ref<Text>> texts = screen->Object()->GetAllInChildren<Text>();
            ExpectReadable(phase + "_" + language, texts);
            ExpectApart(phase + "_" + language, texts);
        }
        // English is left on, whatever was set before the call.
        Localization::SetLanguage("en");
    }

    // Waiting for the rival's answer after each drop lets callers throw cards in a loop. The hand
    // changes with each throw, so callers fetch the card anew from Hand() every time.
    void ThrowCard(const TradeCard& card) {
        Drag(ScreenPointOf(*card.Object()), ScreenPointOf(*referee->table));
        AwaitTurn();
    }

    // Empties the collection copy by copy, then registers the wanted copies: an entry {1, 3}
    // becomes the list 1, 1, 1. An empty map leaves the player with no cards. A test that compares
    // collections must read OwnedCopies after this call.
    void OwnOnly(const Copies& copies) {
        for (const auto& [id, count] : OwnedCopies()) {
            for (int i = 0; i < count; ++i) {
                CollectionController::Instance()->RemoveCard(id);
            }
        }
        for (const auto& [id, count] : copies) {
            CollectionController::Instance()->RegisterOpenedCards(std::vector(count, id));
        }
    }

    /// The collection must change by exactly the thrown cards, as the trade is settled; the won ones are shown after
    /// the sweep.
    void ExpectExchangeAfterTheSweep(Copies expected) {
        // The argument is a copy of the collection before the trade and is turned into the
        // expected one. With {1: 2, 5: 1} before, cards 1 and 5 given and card 46 won, it becomes
        // {1: 1, 5: 0, 46: 1}, and without the zero entry {1: 1, 46: 1}.
        ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 10.0));
        for (const int id : given) {
            --expected[id];
        }
        for (const Ref<TradeCard>& card : offered) {
            ++expected[card->ID()];
            EXPECT_LT(card->Object()->Position().z, -1.2F) << "The arms pull every won card off the turntable.";
        }
        // Entries at zero must go, or the maps would differ over a card that is simply no longer
        // owned. A negative count stays and fails the comparison, which catches a thrown card that
        // was not owned.
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(OwnedCopies(), expected);
    }

    Ref<TradeHandler> referee;
    std::vector<int> given;
    std::vector<Ref<TradeCard>> offered;
};

TEST_F(CardTradeTest, StingyOfferIsRefusedAndAFairOneMakesTheTrade) {
    const Copies before = OwnedCopies();
    SaveScreenshot("trade_menu");
    Open();
    RunSeconds(0.6);
    SaveScreenshot("trade_opening");
    // Accepting before any card was given is the stingy offer. The state check after it shows that
    // the trade was not made.
    Request(ButtonType::Accept);
    ASSERT_EQ(State(), GameState::MainGameplay);

    // Cards go from the front, where the lowest rarity lies, until the value has dropped far
    // enough. The loop relies on each thrown card bringing CurrentValue down in time, before the
    // hand runs out.
    while (referee->CurrentValue() > 52.0F) {
        ThrowCard(*Hand().front());
    }
    Request(ButtonType::More);
    // The rival's answer to the request may have raised the value again, so the offer is topped
    // up, this time from the back of the hand.
    while (referee->CurrentValue() > 52.0F) {
        ThrowCard(*Hand().back());
    }
    TapOn(ButtonFor(ButtonType::Accept));
    RunSeconds(0.5);
    SaveScreenshot("trade_accept");
    RunSeconds(1.7);
    SaveScreenshot("trade_sweep");
    ExpectExchangeAfterTheSweep(before);
}

TEST_F(CardTradeTest, RivalSaysThatItWantsMoreWhileItsArmPressesMore) {
    Open();
    // The opening words have to be gone first; otherwise the next wait would find them and take
    // them for the answer to the press.
    ASSERT_TRUE(RunUntil([this] { return !screen->noCardImage->IsActiveSelf(); }, 3.0))
        << "The words that came with its opening card go by themselves.";

    const SceneObject& sign = *referee->opponentHand->arm->buttonController->moreButton;
    // The resting scale is read before the press, as the measure for both the swelling and the
    // return.
    const float rest = sign.LocalScale().x;
    TapOn(ButtonFor(ButtonType::Accept));
    ASSERT_TRUE(RunUntil([this] { return screen->noCardImage->IsActiveSelf(); }, 5.0));
    EXPECT_TRUE(RivalSays("Trade/RivalMore"));
    EXPECT_FALSE(referee->IsPlayerTurn()) << "It speaks as its arm sets off, not once the arm is back.";

    float largest = rest;
    // The peak falls somewhere within the rival's move, so the scale is sampled each time the
    // condition is asked, and the largest value is kept until the turn comes back.
    ASSERT_TRUE(RunUntil(
        [&] {
            largest = std::max(largest, sign.LocalScale().x);
            return referee->IsPlayerTurn();
        },
        3.0));
    EXPECT_GT(largest, 1.3F * rest) << "Its pressed sign swells.";
    EXPECT_TRUE(RivalSays("Trade/RivalMore")) << "A glance up after its move still finds the answer.";
    SaveScreenshot("trade_rival_wants_more");

    // The scale is compared exactly: the sign must end on its starting value, not merely near it,
    // or repeated presses could let its size drift.
    EXPECT_TRUE(RunUntil([&] { return !screen->noCardImage->IsActiveSelf() && sign.LocalScale().x == rest; }, 1.0));
}

TEST_F(CardTradeTest, ButtonsRestWhileTheRivalsDealIsOnItsWaySoThatNoPressIsLostUnseen) {
    const Copies before = OwnedCopies();
    Open();
    const auto expectResting = [this](bool isResting, const char* when) {
        for (const ButtonType type : {ButtonType::Accept, ButtonType::More, ButtonType::Cancel}) {
            EXPECT_EQ(IsResting(type), isResting) << when << ", button " << static_cast<int>(type);
        }
    };
    // The looks follow the turn from the next frame on.
    RunFrames(1);
    expectResting(false, "The player's turn");
    TapOn(ButtonFor(ButtonType::More));
    RunFrames(1);
    expectResting(true, "The player's own arm is on its way");
    AwaitTurn();
    RunFrames(1);
    expectResting(false, "The rival has answered");

    // Offers good enough for the rival, until it answers one with its deal.
    std::optional<DecisionType> answer;
    referee->opponentHand->OnAnswered.Subscribe(referee, [&](DecisionType move) { answer = move; });
    // Clearing the answer before each drag makes the wait end on the reply to this card, not on an
    // earlier one. The drag is done here instead of with ThrowCard, whose wait for the turn would
    // run past the moment this test is about.
    while (answer != DecisionType::Accept && !Hand().empty()) {
        answer.reset();
        Drag(ScreenPointOf(*Hand().front()->Object()), ScreenPointOf(*referee->table));
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 3.0));
        // After a deal the wait is skipped on purpose, so that the checks below still find the
        // rival's arm under way.
        if (answer != DecisionType::Accept) {
            AwaitTurn();
        }
    }
    // This also fails when the hand ran out before the rival agreed, the other way out of the
    // loop.
    ASSERT_TRUE(RivalSays("Trade/RivalDeal"));
    ASSERT_FALSE(referee->IsPlayerTurn()) << "Its arm is still on the way to its button.";
    expectResting(true, "The rival's deal is on its way");

    // The turn stays the rival's until its arm is back, so this press is not counted; the grey buttons have said so.
    TapOn(ButtonFor(ButtonType::Accept));
    AwaitTurn();
    RunFrames(1);
    EXPECT_EQ(State(), GameState::MainGameplay);
    expectResting(false, "The player's turn again");

    // The same tap now falls in the player's turn, so it counts and settles the trade.
    TapOn(ButtonFor(ButtonType::Accept));
    ExpectExchangeAfterTheSweep(before);
}

TEST_F(CardTradeTest, ThePlayersButtonsStandClearOfTheBannerTheHandAndTheSweepingArms) {
    Open();
    float buttonsTop = 0.0F;
    for (const ButtonType type : {ButtonType::Accept, ButtonType::More, ButtonType::Cancel}) {
        const auto [bottom, top] = ScreenHeights(ButtonFor(type));
        // The banner height is in canvas units and must be scaled to screen pixels before it can
        // be compared. Screen heights grow upwards, so a larger bottom means clear of the banner.
        EXPECT_GT(bottom, Theme::BannerHeight * Canvas::ScaleFactor()) << static_cast<int>(type);
        buttonsTop = std::max(buttonsTop, top);
    }
    for (const Ref<TradeCard>& card : Hand()) {
        EXPECT_GT(ScreenHeights(*card->Object()).first, buttonsTop) << "The hand leaves the buttons whole.";
    }

    while (referee->CurrentValue() > 52.0F) {
        ThrowCard(*Hand().front());
    }
    TapOn(ButtonFor(ButtonType::Accept));

    // Through the whole sweep, to where the arms stop.
    const SceneObject& arms = *referee->sweepers->Object();
    float armsBottom = Screen::Size().y;
    // The arms may dip lowest at any point of the sweep, so the minimum is gathered over the whole
    // of it rather than measured at the end.
    ASSERT_TRUE(RunUntil(
        [&] {
            armsBottom = std::min(armsBottom, ScreenHeights(arms).first);
            return State() != GameState::MainGameplay;
        },
        10.0));
    // The wait above ends on any change of state; this makes sure that it was the sweep ending in
    // a trade.
    EXPECT_EQ(State(), GameState::CardsEarned);
    EXPECT_GT(armsBottom, buttonsTop);
}

TEST_F(CardTradeTest, TheFanTurnsEachCardByItsAngleToTheMiddlePointAsSeenFromTheHand) {
    Open();
    Ordering& fan = *referee->playerHand->Object()->Get<Ordering>();
    const Vec3 shipped = fan.middlePointRef->LocalPosition();
    ASSERT_GT(shipped.y, 0.0F) << "straight above the hand, so that the cards follow the arc";
    // Arc length divided by radius is the angle in radians between neighbours. A distance of 1 on
    // a radius of 10, for example, gives 0.1 radians, about 5.7 degrees.
    const float step = glm::degrees(fan.distanceBetweenCard / fan.radiusCircle);

    // Each case pairs a middle point with the turn it should cause: above the hand the cards
    // follow the arc, on the hand they stand upright, and below it they are turned half round. In
    // the last case 10 degrees becomes -170 and -10 becomes 170. The lambdas capture nothing, so
    // that they convert to plain function pointers.
    const struct {
        Vec3 middle;
        float (*angle)(float onArc);
    } cases[] = {
        {shipped, [](float onArc) { return onArc; }},
        {{}, [](float /*onArc*/) { return 0.0F; }},
        {-shipped, [](float onArc) { return onArc - std::copysign(180.0F, onArc); }},
    };
    for (const auto& [middle, angle] : cases) {
        fan.middlePointRef->SetLocalPosition(middle);
        const auto count = static_cast<float>(Hand().size());
        // No frame runs between this call and the checks, so the cards must take their rotation at
        // once.
        fan.SetCards(Hand(), false);
        for (std::size_t i = 0; i < Hand().size(); ++i) {
            // Cards are counted from the centre of the fan: of six, the first lies at -2.5 steps
            // and the last at 2.5, while an odd count puts one card at exactly 0.
            const float onArc = (static_cast<float>(i) - (count - 1.0F) / 2.0F) * step;
            const Quat expected = Euler(0.0F, 0.0F, angle(onArc));
            // A quaternion and its negative describe the same rotation, so the absolute dot
            // product is compared, and 1 means equal. That also makes -180 and 180 degrees count
            // as the same turn.
            EXPECT_GT(std::abs(glm::dot(Hand()[i]->Object()->LocalRotation(), expected)), 1.0F - 1e-6F)
                << "card " << i << " with the middle point at y " << middle.y;
        }
    }
}

TEST_F(CardTradeTest, DraggedCardStaysUnderTheFingerAndReturnsWhenDroppedBesideTheTable) {
    Open();
    const SceneObject& card = *Hand().back()->Object();
    const Vec3 rest = card.Position();
    Input::Press(ScreenPointOf(card));
    // The finger is held down while the card has time to come to it, before the following is
    // measured.
    RunSeconds(0.3);
    // Positions are shares of the screen, and the allowed distance is a share of its width, so the
    // test does not depend on the resolution. The second point is also where the card is let go,
    // beside the table.
    for (const Vec2& share : {Vec2(0.2F, 0.65F), Vec2(0.5F, 0.2F)}) {
        Input::Move(share * Screen::Size());
        RunFrames(1);
        EXPECT_LT(glm::distance(ScreenPointOf(card), Input::PointerPosition()), 0.06F * Screen::Width());
    }
    Input::Release();
    RunSeconds(0.5);
    EXPECT_LT(glm::distance(card.Position(), rest), 0.001F);
    EXPECT_TRUE(given.empty());
}

TEST_F(CardTradeTest, HomeClearsTheTableAndTheNextTradeMayOpenWithThePlayer) {
    Open();
    ThrowCard(*Hand().back());
    GoHome();
    EXPECT_TRUE(Scene::FindAll<TradeCard>(true).empty());

    // Has to be set before the second start, which reads who opens.
    referee->firstEnemy = false;
    int valuesShown = 0;
    game->OnTradeValueChanged.Subscribe(referee, [&](float /*value*/) { ++valuesShown; });
    Open();
    // Gives a rival that wrongly opens the trade time to throw its card; the value below would
    // then have moved.
    RunSeconds(1.0);
    EXPECT_EQ(referee->CurrentValue(), 1.0F);
    ThrowCard(*Hand().back());
    // One card from each of the two trades, as going home does not clear the list.
    EXPECT_EQ(given.size(), 2U);
    EXPECT_EQ(valuesShown, 1) << "the second start listens to the referee once, as the first did";
}

TEST_F(CardTradeTest, CancelFailsTheLevelAndLosesNoCard) {
    const Copies before = OwnedCopies();
    Open();
    ThrowCard(*Hand().back());
    Request(ButtonType::Cancel);
    EXPECT_EQ(State(), GameState::FinishFail);
    EXPECT_EQ(OwnedCopies(), before);
    // The table is not seen bare before the panel.
    ExpectCoveredUntilDrawn(*Screens().finishFailPanel);
    EXPECT_FALSE(ButtonFor(ButtonType::Accept).IsActiveInHierarchy()) << "No button shows behind the result.";
}

// Runs the test below once for each way the bargaining can end.
class TradeEnding : public CardTradeTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TradeEnding, NoLaterMoveCountsAndNoButtonTakesATapAsTheButtonsGo) {
    const Copies before = OwnedCopies();
    int made = 0;
    int failed = 0;
    referee->OnTradeDone.Subscribe(referee, [&](const std::vector<int>& /*ids*/) { ++made; });
    referee->OnTradeFailed.Subscribe(referee, [&] { ++failed; });
    TradeOpponentController& rival = *referee->opponentHand;

    switch (GetParam()) {
    case Ending::Agreed:
        // With this limit the rival agrees to the offer after a single card.
        rival.acceptMax = 100.0F;
        Open();
        ThrowCard(*Hand().front());
        TapOn(ButtonFor(ButtonType::Accept));
        break;
    case Ending::Forced:
        // With all three at zero the rival neither agrees nor adds a card, so repeated requests
        // lead to the deadlock that shows the force button.
        rival.acceptMax = rival.acceptRandomness = rival.addMax = 0.0F;
        Open();
        ThrowCard(*Hand().front());
        // The bound keeps a deadlock that never comes from looping forever.
        for (int move = 0; move < 10 && !screen->forceTradeButton->Object()->IsActiveSelf(); ++move) {
            Request(ButtonType::More);
        }
        TapOn(*screen->forceTradeButton);
        break;
    case Ending::Refused:
        Open();
        ThrowCard(*Hand().front());
        TapOn(ButtonFor(ButtonType::Cancel));
        break;
    }
    ASSERT_TRUE(RunUntil([this] { return referee->IsOver(); }, 5.0));

    // The buttons shrink away for a quarter of a second; every one of them is tapped meanwhile.
    for (const ButtonType button : {ButtonType::Accept, ButtonType::More, ButtonType::Cancel}) {
        ASSERT_TRUE(ButtonFor(button).IsActiveInHierarchy());
        TapOn(ButtonFor(button));
        EXPECT_FALSE(screen->homeButton->IsInteractable());
    }
    ASSERT_TRUE(RunUntil([this] { return State() != GameState::MainGameplay; }, 10.0));
    EXPECT_FALSE(screen->homeButton->IsInteractable() && screen->homeButton->IsActiveAndEnabled());

    if (GetParam() == Ending::Refused) {
        EXPECT_EQ(State(), GameState::FinishFail);
        EXPECT_EQ(OwnedCopies(), before);
        // The failed trade has no sweep to wait for, so some extra time is run here in which a
        // late second event would still be counted.
        RunSeconds(4.0);
    } else {
        ExpectExchangeAfterTheSweep(before);
        ASSERT_TRUE(RunUntil([this] { return State() != GameState::CardsEarned; }, 10.0));
        EXPECT_EQ(State(), GameState::FinishSuccess);
    }
    // The taps made after the end must not add to these counts: exactly one of the two events
    // comes, and it comes once.
    EXPECT_EQ(made, GetParam() == Ending::Refused ? 0 : 1);
    EXPECT_EQ(failed, GetParam() == Ending::Refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TradeEnding, ::testing::Values(Ending::Agreed, Ending::Forced, Ending::Refused), [](const auto& info) {
        // Indexed by the enum value, so the names must stay in the order of Ending.
        return std::string(std::array{"Agreed", "Forced", "Refused"}[static_cast<int>(info.param)]);
    });

TEST_F(CardTradeTest, ASettledTradeIsThePlayersWithItsLevelWhateverEndsTheGameBeforeTheSweepHasEnded) {
    struct Case {
        const char* name;
        Ending ending;
        /// Seconds from the last press to the end of the game.
        double leaveAfter;
        // When set, the relaunch comes without a Quit, so only what was already written can come
        // back.
        bool isKilled = false;
    };
    const Case cases[] = {
        {"forced, just paid", Ending::Forced, 0.0, true},
        {"forced, before the rival's accept", Ending::Forced, 0.3},
        {"forced, before the rival's accept, killed", Ending::Forced, 0.3, true},
        {"forced, as the table turns", Ending::Forced, 2.0},
        {"agreed, during the sweep", Ending::Agreed, 3.0},
        {"agreed, during the sweep, killed", Ending::Agreed, 3.0, true},
        {"forced, during the sweep, killed", Ending::Forced, 3.0, true},
        {"refused, as the arm presses", Ending::Refused, 0.6},
        {"refused, as the arm presses, killed", Ending::Refused, 0.6, true},
    };

    for (const Case& leave : cases) {
        SCOPED_TRACE(leave.name);
        // Far from a full meter: the won level leads on to the next one.
        GlobalSaveData::CurrentPackIndex = 100;
        GlobalSaveData::CurrentStep = 0;
        const Copies before = OwnedCopies();
        const int level = GlobalSaveData::Level();
        // Fetched anew in each pass, because the relaunch at the end of the previous one replaced
        // the game and its referee.
        TradeOpponentController& rival = *referee->opponentHand;
        rival.acceptMax = leave.ending == Ending::Agreed ? 100.0F : 0.0F;
        rival.acceptRandomness = rival.addMax = 0.0F;
        Open();
        ThrowCard(*Hand().front());
        if (leave.ending == Ending::Forced) {
            for (int move = 0; move < 10 && !screen->forceTradeButton->Object()->IsActiveSelf(); ++move) {
                Request(ButtonType::More);
            }
            TapOn(*screen->forceTradeButton);
        } else {
            TapOn(ButtonFor(leave.ending == Ending::Agreed ? ButtonType::Accept : ButtonType::Cancel));
        }
        RunSeconds(leave.leaveAfter);
        // The frame of the settlement ends with its write.
        RunFrames(1);
        // Guards the timing of the case: if the sweep had already ended, the run would no longer
        // test an interrupted settlement.
        ASSERT_EQ(State(), GameState::MainGameplay) << "the sweep has not ended";

        const bool isSettled = leave.ending != Ending::Refused;
        // A refused trade leaves this equal to the collection before; only a settled one moves
        // cards.
        Copies expected = before;
        Copies offeredIds;
        for (const Ref<TradeCard>& card : offered) {
            ++offeredIds[card->ID()];
        }
        if (isSettled) {
            for (const int id : given) {
                --expected[id];
            }
            for (const Ref<TradeCard>& card : offered) {
                ++expected[card->ID()];
            }
            std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        }
        if (!leave.isKilled) {
            App().Quit();
        }
        Relaunch();
        EXPECT_EQ(OwnedCopies(), expected);
        EXPECT_EQ(GlobalSaveData::Level(), level + (isSettled ? 1 : 0)) << "the level is won with the trade";
        if (isSettled) {
            // The cards taken had not been seen, nor the won level's result panel answered: both come, in the order
            // of the game, and pay nothing more.
            ASSERT_EQ(State(), GameState::CardsEarned);
            Copies unshown;
            for (const int id : GlobalSaveData::Unshown.cards) {
                ++unshown[id];
            }
            // Both sides are counts by id, so the order in which the cards were saved does not
            // matter.
            EXPECT_EQ(unshown, offeredIds) << "the cards taken";
            Game().isInterEnabled = false;
            ASSERT_TRUE(RunUntilState(GameState::FinishSuccess, 20.0));
            EXPECT_EQ(OwnedCopies(), expected);
            // Read before the panel is answered, so that a reward paid a second time would show as
            // a difference.
            const int coins = Coins();
            const auto panel = Screens().finishSuccessPanel;
            ASSERT_TRUE(RunUntil([&] { return CanPress(panel->getButton); }, 5.0));
            Press(panel->getButton);
            ASSERT_TRUE(RunUntilState(GameState::LeaderBoardTime, 30.0)) << "a won level's leaderboard";
            Game().ChangeCurrentGameStateAfterLeaderBoard();
            EXPECT_EQ(Coins(), coins);
        }

        // The next pass compares with a fresh collection, so the cards of this one must not be
        // counted again. The game, screen and referee of the relaunched program are then looked
        // up, and Track comes last because it subscribes to the new hands.
        given.clear();
        offered.clear();
        game = ActiveLevel().As<CardTradeGameplayController>();
        screen = Find<UI::CardTradeMiniGameUI>();
        referee = game->tradeHandler;
        Track();
    }
}

TEST_F(CardTradeTest, DealNeverExceedsTheCopiesOwned) {
    // Each pair gives the copies owned and the rarities that a request for {4, 1, 1} should yield.
    // No case owns more than six cards, so everything owned is dealt. In the third, nothing of the
    // last rarity is owned, and a second card of the middle one takes its place: {4, 2, 0}.
    const std::pair<Copies, RarityCounts> cases[] = {
        {{{1, 3}}, {3, 0, 0}},
        {{{1, 2}, {2, 1}}, {3, 0, 0}},
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {46, 1}, {47, 1}}, {4, 2, 0}},
        {{{1, 2}, {2, 1}, {3, 1}, {46, 1}, {64, 1}}, {4, 1, 1}},
    };
    for (const auto& [owned, expected] : cases) {
        OwnOnly(owned);
        referee->playerHand->SetHand({4, 1, 1});
        EXPECT_EQ(referee->playerHand->GetPlayerRarity(), expected);

        Copies dealt;
        for (const Ref<TradeCard>& card : Hand()) {
            ++dealt[card->ID()];
        }
        EXPECT_EQ(dealt, owned);
        // Other tests rely on this order when they take the front card as the lowest rarity and
        // the back card as the highest.
        EXPECT_TRUE(std::ranges::is_sorted(Hand(), {}, &TradeCard::GetRarity));
    }
}

TEST_F(CardTradeTest, PlayerWithoutCardsIsAskedForMoreAndCanStillLeave) {
    OwnOnly({});
    Open();
    ASSERT_TRUE(Hand().empty());
    Request(ButtonType::Accept);
    EXPECT_EQ(State(), GameState::MainGameplay) << "nothing on offer is not worth a card";
    EXPECT_TRUE(RivalSays("Trade/RivalMore"));

    Request(ButtonType::Cancel);
    EXPECT_EQ(State(), GameState::FinishFail);
    EXPECT_TRUE(OwnedCopies().empty());
}

TEST_F(CardTradeTest, ReshuffleDealsAgainAndUsesUpTheOffers) {
    Open();
    const Ref<TradeCard> old = Hand().front();
    TapOn(*screen->shuffleButton);
    // The reference turns null once its card is destroyed, which shows that the old hand is really
    // gone and not just hidden.
    ASSERT_TRUE(RunUntil([&] { return !old; }, 5.0));
    EXPECT_EQ(Hand().size(), 6U);

    Request(ButtonType::More);
    Request(ButtonType::More);
    EXPECT_FALSE(screen->forceTradeButton->Object()->IsActiveSelf());
}

TEST_F(CardTradeTest, DeadlockOffersToForceTheTrade) {
    const Copies before = OwnedCopies();
    Open();
    ThrowCard(*Hand().front());
    for (int move = 0; move < 10 && !screen->forceTradeButton->Object()->IsActiveSelf(); ++move) {
        Request(ButtonType::More);
    }
    RunSeconds(0.5);
    SaveScreenshot("trade_deadlock");
    ExpectTidyInEveryLanguage("trade_deadlock");
    TapOn(*screen->forceTradeButton);
    EXPECT_FALSE(referee->IsPlayerTurn()) << "the bargaining is over";
    ExpectExchangeAfterTheSweep(before);
}

TEST_F(CardTradeTest, ADeadlockReachedAsTheTurnPassesToTheRivalOffersAForceThatWorksAtOnce) {
    const Copies before = OwnedCopies();
    TradeOpponentController& rival = *referee->opponentHand;
    rival.acceptMax = rival.acceptRandomness = rival.addMax = 0.0F;
    Open();
    ThrowCard(*Hand().front());
    // The first accept since the card, answered in full, so that the next one is the one that
    // reaches the limit.
    Request(ButtonType::Accept);

    // The second accept since the card brings the count to the limit as the turn goes to the rival.
    TapOn(ButtonFor(ButtonType::Accept));
    // Waiting for the button instead of the turn catches it while the rival is still to move; the
    // check after it confirms that.
    ASSERT_TRUE(RunUntil([this] { return screen->forceTradeButton->Object()->IsActiveInHierarchy(); }, 3.0));
    ASSERT_FALSE(referee->IsPlayerTurn());
    TapOn(*screen->forceTradeButton);
    ExpectExchangeAfterTheSweep(before);
}

TEST_F(CardTradeTest, EmptyHandedOpponentOffersTwoEpics) {
    OwnOnly({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {46, 1}, {64, 1}});
    // Read after OwnOnly, since the exchange has to be compared with the collection set up above.
    const Copies before = OwnedCopies();
    Open();
    while (!Hand().empty()) {
        ThrowCard(*Hand().back());
    }
    for (int move = 0; move < 10 && !RivalSays("Trade/NoCards"); ++move) {
        Request(ButtonType::More);
    }
    SaveScreenshot("trade_no_cards");
    RunSeconds(2.5);
    ExpectTidyInEveryLanguage("trade_two_epics_offered");
    TapOn(*screen->getTwoMoreEpicButton);
    // Six cards from the rival's own hand are already on the table, so the two epics make eight
    // and stand at indexes 6 and 7.
    ASSERT_TRUE(RunUntil([this] { return offered.size() == 8 && referee->IsPlayerTurn(); }, 5.0));
    EXPECT_EQ(offered[6]->GetRarity(), Rarity::Epic);
    EXPECT_EQ(offered[7]->GetRarity(), Rarity::Epic);
    SaveScreenshot("trade_full_table");

    // Called on the referee itself, so the trade is settled without a deadlock having to be
    // reached first.
    referee->ForceTrade();
    ExpectExchangeAfterTheSweep(before);
}

TEST_F(CardTradeTest, TakingTheEpicsLeavesTheNewHandOnOfferUntilTheFirstCard) {
    // Makes the rival answer each request with a card until it has none left, without the player
    // giving any.
    referee->opponentHand->addMax = 100.0F;
    Open();
    for (int move = 0; move < 10 && !RivalSays("Trade/NoCards"); ++move) {
        Request(ButtonType::More);
    }
    ASSERT_TRUE(RunUntil([this] { return screen->getTwoMoreEpicButton->Object()->IsActiveInHierarchy(); }, 3.0));
    ASSERT_TRUE(screen->shuffleButton->Object()->IsActiveInHierarchy());

    TapOn(*screen->getTwoMoreEpicButton);
    // Checked with no wait, so the offer must vanish with the tap and cannot be taken twice.
    EXPECT_FALSE(screen->getTwoMoreEpicButton->Object()->IsActiveSelf());
    AwaitTurn();
    ASSERT_TRUE(screen->shuffleButton->Object()->IsActiveInHierarchy());

    const Ref<TradeCard> old = Hand().front();
    TapOn(*screen->shuffleButton);
    ASSERT_TRUE(RunUntil([&] { return !old; }, 5.0));
    EXPECT_FALSE(screen->shuffleButton->Object()->IsActiveSelf());

    for (int move = 0; move < 3; ++move) {
        Request(ButtonType::More);
    }
    RunSeconds(2.5);
    EXPECT_FALSE(screen->getTwoMoreEpicButton->Object()->IsActiveSelf()) << "the epics come once a trade";
}

TEST_F(CardTradeTest, TwoEpicsTakenWhileTheRivalIsStillAnsweringAreEachThrownOnce) {
    OwnOnly({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {46, 1}, {64, 1}});
    Open();
    while (!Hand().empty()) {
        ThrowCard(*Hand().back());
    }
    for (int move = 0; move < 10 && !RivalSays("Trade/NoCards"); ++move) {
        Request(ButtonType::More);
    }
    ASSERT_TRUE(RunUntil([this] { return screen->getTwoMoreEpicButton->Object()->IsActiveInHierarchy(); }, 3.0));

    // Asked for more again, the rival is thinking about its answer when the ad for the epics ends.
    bool isAsked = false;
    referee->playerHand->OnWantMore.Subscribe(referee, [&] { isAsked = true; });
    TapOn(ButtonFor(ButtonType::More));
    ASSERT_TRUE(RunUntil([&] { return isAsked; }, 3.0));
    ASSERT_FALSE(referee->IsPlayerTurn());
    // Called directly instead of through the button, so that the reward lands exactly between the
    // request and the rival's answer.
    game->MoreEpicRewardedWatched();

    AwaitTurn();
    // A second throw of the same epic would come late, so extra time is run before the cards are
    // counted.
    RunSeconds(1.0);
    ASSERT_EQ(offered.size(), 8U);
    // Eight entries could still hold one epic twice; the two must be different cards, and none may
    // be left in the rival's hand.
    EXPECT_NE(offered[6], offered[7]);
    EXPECT_TRUE(referee->opponentHand->MyHand().empty());
}

} // namespace
} // namespace Jestrum::CardTradeMiniGame
