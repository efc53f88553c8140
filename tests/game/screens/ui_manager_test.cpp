/*
 * Takes the running game through its screens with button presses, raised events and state changes,
 * and checks which panel is up, what can be pressed and what the coin counter shows. Most tests
 * launch the whole game through the ScreenTest fixture, cause one change, let some seconds run so
 * that delays and tweens pass, and then look at the panels. The loading tests also build a
 * LoadingPanel of their own and time it with the engine's clock. What a launch reads, such as the
 * save, the configuration or a registered service, has to be set before that launch.
 */
#include "app/start_game.h"
#include "engine/core/time.h"
#include "engine/platform/config.h"
#include "engine/platform/reachability.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/services/ad_manager.h"
#include "game/screens/gameplay/gameplay_panel.h"
#include "game/screens/loading/loading_panel.h"
#include "game/screens/loading/pause_break_fake_loading_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/overlays/currency_panel.h"
#include "game/screens/overlays/internet_connection_checker.h"
#include "game/screens/overlays/new_environment_ui.h"
#include "game_support/screen_test.h"
#include "sdk/core/data_collection/data_collection_manager.h"
#include "sdk/core/marketing_sdk.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/core/ui/privacy_policy_panel.h"
#include "sdk/dummy/production_consent_platforms.h"
#include "widgets/interactive/currency_hud_widget.h"

namespace Jestrum::UI {
namespace {

using namespace Engine;

class UIManagerTest : public Testing::ScreenTest {
protected:
    /// A loading panel of its own, outside the game's flow, which notes when it finishes.
    Ref<LoadingPanel> ShowLoading(float duration) {
        // The panel gets a canvas of its own, so it shares no object with the loading panel that
        // the game itself shows.
        const Ref<LoadingPanel> panel = Spawn<Canvas>()->Object()->Add<LoadingPanel>();
        // One rectangle stands in for all three cards, since these tests look at the time of
        // finishing and not at the hopping.
        panel->cardYellow = panel->cardRed = panel->cardPurple = RectOf(*panel->Object()->AddChild("Card"));
        panel->loadingDuration = duration;
        // The start time is captured here, just before ShowPanel, so each entry in finishes is the
        // length of one showing. A panel that finished twice would add two entries.
        panel->OnLoadingFinished.Subscribe(panel,
                                           [this, start = Time::Now()] { finishes.push_back(Time::Now() - start); });
        panel->ShowPanel();
        return panel;
    }

    // ElementsAre with a single matcher also fails on an empty list or on a second finish. The
    // tolerance of 0.12 seconds leaves room for whole frames and still tells one wait from the
    // next.
    static auto FinishedOnceAt(double seconds) { return testing::ElementsAre(testing::DoubleNear(seconds, 0.12)); }

    std::vector<double> finishes;
};

// The waits end at 0.9, 1.8 and 2.7 seconds. The fetch is done after two seconds, between the
// second and the third, so the panel finishes at 2.7 and not at 2.0.
TEST_F(UIManagerTest, LoadingLooksAtTheFetchOnlyWhenAWaitEnds) {
    UseDummyServices();
    StartGame();
    ShowLoading(0.9F);
    RunSeconds(6.0);
    EXPECT_THAT(finishes, FinishedOnceAt(2.7)) << "the dummy fetch takes two seconds";
}

// Two reasons not to wait are tried in turn: first no game has been started, then a launch is
// already over before the panel appears. Both times a single wait of one second is enough.
TEST_F(UIManagerTest, LoadingDoesNotWaitForAnSdkThatIsOffOrHasAlreadyReported) {
    ShowLoading(1.0F);
    RunSeconds(3.0);
    EXPECT_THAT(finishes, FinishedOnceAt(1.0));

    // Drops the finish of the first half, so that the last check counts the second panel alone.
    finishes.clear();
    Launch();
    ShowLoading(1.0F);
    RunSeconds(3.0);
    // A report that comes after the panel has finished must not finish it again, which would put a
    // second entry in the list.
    Sdk::MarketingSDK::DataCollectionManager()->OnConsentCheckFinished.Raise();
    EXPECT_THAT(finishes, FinishedOnceAt(1.0));
}

// The game stays in Loading for as long as the privacy question is open. Ten seconds pass first,
// so that consent is the one thing left to wait for when the button is pressed.
TEST_F(UIManagerTest, LoadingThatWaitsOnlyForConsentEndsWithTheAnswer) {
    Config::Merge("MarketingSettings.json", R"({"ConsentRequirement": "PrivacyPolicy"})");
    StartGame();
    RunSeconds(10.0);
    ASSERT_EQ(State(), GameState::Loading);

    // The next check follows without running more seconds, so the answer itself has to end the
    // loading, not the end of another timed wait.
    Press(Find<Sdk::UI::PrivacyPolicyPanel>()->privacyPanelAcceptButton);
    EXPECT_EQ(State(), GameState::Menu);

    Press(Screens().menuPanel->startButton);
    EXPECT_TRUE(RunUntilState(GameState::MainGameplay, 2.0));
}

TEST_F(UIManagerTest, LoadingEndsWithoutANetwork) {
    // Set before the launch, so that loading finds no network from its first frame on.
    Reachability::Override(NetworkReachability::NotReachable);
    Launch();
    EXPECT_TRUE(CanPress(Screens().menuPanel->settingsButton));
}

TEST_F(UIManagerTest, LoadingEndsAndTheGamePlaysOnWithoutAConsentServiceThatCouldNotStart) {
    // Registered before the game's own, so that it is the one chosen.
    using Consent = Tovarin::MarketingSDK::Production::DataCollection::TovarinGDPRPlatform;
    // The factory throws when the service is created, not when it is registered, so the failure
    // falls inside the launch. It must cost the game this one service and no more.
    Sdk::PlatformRegistry::Register<Consent>("com.tovarin.marketingsdk.broken", "Broken.Consent",
                                             [](auto&&...) -> std::unique_ptr<Consent> { throw Error("no consent"); });
    Launch();
    // Exactly one error is expected, naming the service and the exception's text. A second error
    // of any kind fails the test.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                  "These services could not start and are left out: Broken.Consent (no consent)")));
    EXPECT_EQ(State(), GameState::Menu);
    Press(Screens().menuPanel->startButton);
    EXPECT_TRUE(RunUntilState(GameState::MainGameplay, 3.0));
}

TEST_F(UIManagerTest, EachStateShowsItsOwnPanelAlone) {
    Launch();
    // Asks the canvas of each panel in the scene instead of the current state, so a panel left
    // open by an earlier state is found as well.
    const auto shown = [] {
        std::vector<std::string> names;
        for (const Ref<UIPanel>& panel : Scene::FindAll<UIPanel>()) {
            if (panel->Canvas()->IsEnabled()) {
                names.push_back(panel->Object()->name);
            }
        }
        return names;
    };

    const std::pair<GameState, std::string> cases[] = {
        {GameState::FinishSuccess, "FinishSuccessPanel"},
        {GameState::FinishFail, "FinishFailPanel"},
        {GameState::FinishNewCards, "MiniGameEndPanel"},
        {GameState::FinishRewarded, "RewardedEndPanel"},
        {GameState::CardsEarned, "CardsEarnedPanel"},
        {GameState::LeaderBoardTime, "LeaderboardPanel"},
        {GameState::WheelOfFortune, "WheelOfFortunePanel"},
        {GameState::MainGameplay, "GameplayPanel"},
        {GameState::Menu, "MenuPanel"},
    };
    // The states follow one another without a relaunch, so each step also checks that the panel
    // before it was closed. The second that runs lets delayed panels appear.
    for (const auto& [state, name] : cases) {
        Game().ChangeCurrentGameState(state);
        RunSeconds(1.0);
        EXPECT_THAT(shown(), testing::UnorderedElementsAre(name, "CurrencyPanel"));
    }

    // No time runs between the two changes, so the success panel is told to hide while its delay
    // is still pending. A delay that was not cancelled would open it within the following second.
    Game().ChangeCurrentGameState(GameState::FinishSuccess);
    Game().ChangeCurrentGameState(GameState::None);
    RunSeconds(1.0);
    EXPECT_THAT(shown(), testing::ElementsAre("CurrencyPanel")) << "a panel hidden during its delay stays hidden";
}

TEST_F(UIManagerTest, TheWheelComesOnceADayButNeverOnTheFirstLevel) {
    Launch();
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 0);

    GlobalSaveData::SetLevel(2);
    // Left unspun, it comes again; once played, it waits for the next day.
    const std::pair<GameState, bool> launches[] = {
        {GameState::WheelOfFortune, false}, {GameState::WheelOfFortune, true}, {GameState::Menu, false}};
    // The first launch leaves the wheel untouched, so the second offers it again. The second marks
    // it as played, and the third goes to the menu.
    for (const auto& [expected, isPlayed] : launches) {
        App().Quit();
        Relaunch();
        EXPECT_EQ(State(), expected);
        EXPECT_TRUE(Screens().PanelOf(expected)->IsShown());
        if (isPlayed) {
            GameManager::MarkWheelOfFortunePlayed();
        }
    }
}

TEST_F(UIManagerTest, TheOfflineNoticeCoversTheGameUntilARetrySucceeds) {
    Launch();
    Reachability::Override(NetworkReachability::NotReachable);
    // The game is told of the lost connection directly, so the test does not depend on when it
    // would look by itself.
    Game().UpdateInternetState(false);

    const Ref<Button> retry = Find<InternetConnectionChecker>()->continueButton;
    // This retry runs while the network is still away, so the notice has to stay and keep the menu
    // covered.
    Press(retry);
    RunSeconds(0.5);
    EXPECT_FALSE(CanPress(Screens().menuPanel->startButton));

    Reachability::Override(NetworkReachability::ViaLocalAreaNetwork);
    Press(retry);
    RunSeconds(0.5);
    EXPECT_TRUE(CanPress(Screens().menuPanel->startButton));
    // Once the notice is gone, the game has to run at its normal speed again.
    EXPECT_EQ(Time::Scale(), 1.0F);
}

TEST_F(UIManagerTest, TheLevelsScreenFollowsItsLifeCycleAndItsHomeButtonLeadsToTheMenu) {
    StartAt(2);
    LaunchWithAds();
    const Ref<GameplayPanel> gameplay = Screens().gameplayPanel;
    // The level's screen exists while the menu is still up. The reference is kept so that the
    // screen can be asked about after the panel has let go of it.
    const Ref<BaseMiniGameUI> screen = gameplay->ActiveMiniGameUI();
    EXPECT_EQ(screen->miniGameClassName, "Jestrum.MemeCardGame.MemeCardGameplayController");

    Press(Screens().menuPanel->startButton);
    EXPECT_FALSE(Screens().menuPanel->Canvas()->IsEnabled());
    Press(screen->homeButton);
    EXPECT_FALSE(gameplay->IsShown());
    ASSERT_TRUE(RunUntilState(GameState::Menu));

    // The end of the gameplay, not the way back to the menu, is what hides the level's screen and
    // clears it from the gameplay panel.
    CoreEventSystem::RaiseOnGameplayFullyFinished();
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(gameplay->ActiveMiniGameUI());
}

TEST_F(UIManagerTest, TheCoinCounterShowsTheBalanceAfterGainsAndSpending) {
    GlobalSaveData::moneyAmount = 1250;
    Launch();
    const auto hud = Find<CurrencyPanel>()->currencyHudWidget;
    EXPECT_EQ(hud->CurrencyAmount(), 1250);

    MoneyController::Instance()->AddMoney(100);
    // A short run, so that the spending and the second gain come soon after the first. The counter
    // must still settle on 1250 + 100 - 50 + 7 = 1307.
    RunSeconds(0.2);
    MoneyController::Instance()->SpendMoney(50);
    MoneyController::Instance()->AddMoney(7);
    RunSeconds(3.0);
    EXPECT_EQ(hud->CurrencyAmount(), 1307);

    // A screen that shows paid coins a second time, as one brought back by a launch does, shows none of them twice.
    MoneyController::Instance()->Pay(40);
    // The amount is paid once and shown twice. The counter has to end at 1307 + 40 = 1347;
    // counting the second showing too would give 1387.
    MoneyController::Instance()->ShowPaid(40);
    MoneyController::Instance()->ShowPaid(40);
    RunSeconds(3.0);
    EXPECT_EQ(hud->CurrencyAmount(), 1347);
    EXPECT_EQ(MoneyController::Instance()->GetMoney(), 1347);
}

TEST_F(UIManagerTest, TheNewRoomNoticeCallsBackOnceAndBringsTheMenuBack) {
    Launch();
    int confirmations = 0;
    UIEventSystem::RaiseOnShowNewEnvironmentUI([&] { ++confirmations; });
    RunSeconds(0.6);
    EXPECT_FALSE(CanPress(Screens().menuPanel->settingsButton));

    const Ref<Button> confirm = Find<NewEnvironmentUI>()->continueButton;
    Press(confirm);
    // Raises the click directly, past the question of whether the button can still be pressed, as
    // a second tap during the closing would. The callback must not run again.
    confirm->OnClick.Raise();
    RunSeconds(0.6);
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(CanPress(Screens().menuPanel->startButton));
}

TEST_F(UIManagerTest, ThePauseBreakCardsLandWhereTheyStartedHoweverOftenItIsShown) {
    Launch();
    const Ref<PauseBreakFakeLoadingPanel> panel = Find<PauseBreakFakeLoadingPanel>();
    // Read before the first showing, while the card is at rest. All later positions are measured
    // from here.
    const Vec2 home = panel->cardYellow->AnchoredPosition();

    // Each showing is broken off after 0.15 seconds with the card more than 20 units up, and the
    // next begins at once. A panel that took the card's current position as its new start would
    // drift upwards with every round.
    for (int showing = 0; showing < 3; ++showing) {
        AdManager::OnInterAfterPauseEntered.Raise();
        RunSeconds(0.15);
        EXPECT_GT(panel->cardYellow->AnchoredPosition().y, home.y + 20.0F);
        EXPECT_FALSE(CanPress(Screens().menuPanel->settingsButton));
        AdManager::OnInterAfterPauseEnded.Raise();
    }

    RunSeconds(1.0);
    EXPECT_NEAR(panel->cardYellow->AnchoredPosition().y, home.y, 0.01F);
    EXPECT_TRUE(CanPress(Screens().menuPanel->settingsButton));
}

TEST_F(UIManagerTest, HiddenHoppingCardsFinishTheCycleUnderWayAndStartNoOther) {
    Launch();
    const Ref<PauseBreakFakeLoadingPanel> panel = Find<PauseBreakFakeLoadingPanel>();
    const float yellowHome = panel->cardYellow->AnchoredPosition().y;
    const float purpleHome = panel->cardPurple->AnchoredPosition().y;

    AdManager::OnInterAfterPauseEntered.Raise();
    // Hidden almost at once, when the cycle has barely begun. The checks then fall at about 0.35
    // seconds, with the purple card in the air, and at about 0.85, with the yellow one back at
    // rest.
    RunSeconds(0.05);
    AdManager::OnInterAfterPauseEnded.Raise();
    RunSeconds(0.3);
    EXPECT_GT(panel->cardPurple->AnchoredPosition().y, purpleHome + 10.0F) << "the last card of the cycle still hops";
    RunSeconds(0.5);
    EXPECT_NEAR(panel->cardYellow->AnchoredPosition().y, yellowHome, 0.01F) << "no cycle follows";
}

} // namespace
} // namespace Jestrum::UI
