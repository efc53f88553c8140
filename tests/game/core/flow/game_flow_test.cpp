/*
 * Steers the launched game through its manager and the active level, then compares the states it
 * passes through, the saved counters and the scaled clock with fixed values. Most cases prepare
 * the save, switches or remote values first and launch afterwards, because the launch reads them.
 * The helpers of the fixture win a level and wait for it to leave the table, so a case can chain
 * levels without pressing buttons. Later cases turn to what runs beside the levels: the daily
 * wheel, the connectivity probe and the debug console. Save data, remote values and engine
 * services are static, so the cases reach them without an object.
 */
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/config.h"
#include "engine/platform/http.h"
#include "engine/platform/reachability.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/debug_console.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/remote_configs.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/card_pack_controller.h"
#include "game/core/services/native_rate_us_popup.h"
#include "game_support/game_test.h"

namespace {

using namespace Jestrum;
using testing::ElementsAre;

class GameFlowTest : public Testing::GameTest {
protected:
    /// Wins the level on the table and closes its result.
    void PassLevel() {
        // Returns with the meter still to fill: closing the result puts the state back to
        // MainGameplay, and the menu or the next level comes only as frames run. Callers therefore
        // wait for one or the other before they check further.
        StartLevel();
        ActiveLevel()->FinishWithGameplayDone(false, true);
        ASSERT_EQ(State(), GameState::FinishSuccess);
        Game().FullyFinishGameplay(true);
    }

    // Holds a handle to the level now on the table and runs frames until that handle reads as
    // empty. Call it while the finished level still exists; called later, it would take hold of
    // the next level and wait for that one to go.
    void RunUntilNextLevel() {
        const auto level = ActiveLevel();
        ASSERT_TRUE(RunUntil([&] { return !level; }));
    }

    // With fifty steps to a pack, the few levels a case plays never fill the meter, so no bonus
    // level comes between them.
    void UseLongPacks() { RemoteConfigs::PackFillSize = "50"; }
};

TEST_F(GameFlowTest, TheMeterLeadsToEachBonusLevelInTurn) {
    // With the leaderboard open, a passed level would end in LeaderBoardTime instead of the menu.
    SetSwitches(R"({"IsLeaderboardOpen": false})");
    StartAt(1);
    Launch();
    Game().isInterEnabled = false;
    EXPECT_EQ(State(), GameState::Menu);
    // Steps beyond the first pack's size, as a damaged save may hold: a filled pack leaves the meter empty all the
    // same.
    GlobalSaveData::CurrentStep = 2;

    for (const auto bonus : {MiniGamePrefabType::PackSelectionGame, MiniGamePrefabType::CardScratchGame}) {
        PassLevel();
        RunUntilNextLevel();
        EXPECT_EQ(GlobalSaveData::LastGameType, bonus);
        EXPECT_EQ(State(), GameState::MainGameplay);

        // The bonus level leads straight to the next one, without a step of the meter.
        ActiveLevel()->FinishWithGameplayDone(true, false);
        EXPECT_EQ(State(), GameState::Menu);
        EXPECT_EQ(GlobalSaveData::CurrentStep, 0);
    }
    // Both passed levels and both bonus levels raise Level, from 1 to 5, while realLevelCount
    // rises only with the two passed ones, from 1 to 3.
    EXPECT_EQ(GlobalSaveData::Level(), 5);
    EXPECT_EQ(GlobalSaveData::realLevelCount, 3);

    // The third pack takes two steps, and a restart keeps the first.
    PassLevel();
    ASSERT_TRUE(RunUntilState(GameState::Menu));
    App().Quit();
    Relaunch();
    EXPECT_EQ(GlobalSaveData::Level(), 6);
    // Two packs were filled, so the index stands at 2, and the level just passed left one step of
    // the two that this pack takes.
    EXPECT_EQ(GlobalSaveData::CurrentPackIndex, 2);
    EXPECT_EQ(GlobalSaveData::CurrentStep, 1);
}

TEST_F(GameFlowTest, SavedCountersBeyondReachAreHeldToItOnLoading) {
    SetSwitches(R"({"IsLeaderboardOpen": false})");
    StartAt(1);
    // The pieces join into one JSON text, stored before the launch that loads it. 2147483648 is
    // one above the largest 32-bit int and -2147483649 one below the smallest, so a plain
    // conversion could not hold either; they must come out as MostLevels and 0.
    Engine::StoredSettings::SetString("GlobalSaveData",
                                      // Beyond the int range, and written as reals: held all the same.
                                      R"({"_level":2147483648,"realLevelCount":9e18,)"
                                      R"("CurrentPackIndex":-2147483649,"MemoryGamePlayCount":7.0,"isFirstRun":false,)"
                                      R"("CollectedCardDictionary":{"1":{"count":1e12}}})");
    Launch();
    EXPECT_EQ(GlobalSaveData::Level(), GlobalSaveData::MostLevels);
    EXPECT_EQ(GlobalSaveData::CurrentPackIndex, 0);
    EXPECT_EQ(GlobalSaveData::MemoryGamePlayCount, 7);
    EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.at(1).count, GlobalSaveData::MostCardCopies);

    // A level passed at the top is still counted, so that play goes on; the next load holds it again.
    PassLevel();
    EXPECT_EQ(GlobalSaveData::Level(), GlobalSaveData::MostLevels + 1);
    // Reading one above the limit here also shows that the stored 9e18 had been held to MostLevels
    // on loading.
    EXPECT_EQ(GlobalSaveData::realLevelCount, GlobalSaveData::MostLevels + 1);
}

TEST_F(GameFlowTest, StepSizesBelowOneCountAsOne) {
    // Spaces and a plus sign are accepted, and entries without a number are dropped: 2 stays 2, 0
    // becomes 1, the empty entry and x vanish, -3 becomes 1, and +4 gives 4.
    EXPECT_THAT(CardPackController::ParseFillStepSizes(" 2, 0,,x,-3,+4 "), ElementsAre(2, 1, 1, 4));
}

TEST_F(GameFlowTest, TheLeaderboardFollowsOnlyALevelThatWasPassed) {
    UseLongPacks();
    StartAt(6);
    Launch();
    EXPECT_EQ(State(), GameState::Menu);

    // A retry after a failure goes back to the menu and leaves the level at 6, with no
    // leaderboard.
    StartLevel();
    ActiveLevel()->FailMiniGame(false);
    EXPECT_EQ(State(), GameState::FinishFail);
    Game().RetryGameplay();
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(GlobalSaveData::Level(), 6);

    StartLevel();
    ActiveLevel()->FailMiniGame(false);
    // Continuing after a failure counts as a pass: both counters go to 7 and the leaderboard
    // follows.
    Game().ContinueGameplay();
    RunUntilNextLevel();
    EXPECT_EQ(State(), GameState::LeaderBoardTime);
    EXPECT_EQ(GlobalSaveData::Level(), 7);
    EXPECT_EQ(GlobalSaveData::realLevelCount, 7);
    EXPECT_FALSE(NativeRateUsPopup::IsShown());

    // The leaderboard state lasts until this call, which changes to the menu at once, without a
    // frame in between.
    Game().ChangeCurrentGameStateAfterLeaderBoard();
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(GameFlowTest, TutorialsAndTheRatePromptComeOnceAtTheirLevels) {
    UseLongPacks();
    StartAt(1);
    GlobalSaveData::IsCollectionTutorialShown = false;
    GlobalSaveData::IsStoreTutorialShown = false;
    SetSwitches(R"({"IsLeaderboardOpen": false})");
    Launch();

    std::vector<std::string> seen;
    // Notes the level at the moment of the event, so the list checks the order, the level and that
    // neither tutorial comes twice.
    const auto note = [&](const char* what) { seen.push_back(fmt::format("{} {}", what, GlobalSaveData::Level())); };
    GameplayEvents::OnShowCollectionTutorial.Subscribe(&Game(), [&] { note("book"); });
    GameplayEvents::OnShowStoreTutorial.Subscribe(&Game(), [&] { note("store"); });

    for (int level = 1; level <= 5; ++level) {
        PassLevel();
        RunUntilNextLevel();
        // The level has already gone up by one here: the prompt first shows after the third pass,
        // when Level reads 4. IsShown then stays true, so the log count below is what proves that
        // it came once.
        EXPECT_EQ(NativeRateUsPopup::IsShown(), level >= 3);
    }
    EXPECT_THAT(seen, ElementsAre("book 3", "store 5"));
    EXPECT_EQ(std::ranges::count(LogLines(), "Show rate popup"), 1);
}

TEST_F(GameFlowTest, ASecondPressOfPlayStartsNothing) {
    Launch();
    int startCount = 0;
    CoreEventSystem::OnMiniGameStarted.Subscribe(&Game(), [&](BaseMiniGameplayController&) { ++startCount; });

    Game().StartGameplay();
    // Half a second falls within the one-second camera move before a level starts, so the second
    // press comes while the first start is still under way. The two seconds after it leave time
    // for a second start to show up.
    RunSeconds(0.5);
    Game().StartGameplay();
    RunSeconds(2.0);
    EXPECT_EQ(startCount, 1);
}

TEST_F(GameFlowTest, ALevelKeepsTheTimelineOfItsCameraMeterAndHomeButton) {
    UseLongPacks();
    StartAt(2);
    SetSwitches(R"({"IsLeaderboardOpen": false})");
    Launch();
    Game().isInterEnabled = false;

    // Each change, with the seconds since the step that led to it.
    std::vector<std::string> timeline;
    double start = 0.0;
    const auto act = [&](auto step) {
        // Set before the step runs, so that a change made inside the step itself reads 0.0.
        start = Engine::Time::Now();
        step();
    };
    // The second argument is the state entered. Subscribing after the launch keeps the launch's
    // own changes out of the list.
    Game().OnGameStateChanged.Subscribe(&Game(), [&](GameState, GameState state) {
        timeline.push_back(fmt::format("{:.1f} {}", Engine::Time::Now() - start, Engine::EnumName(state)));
    });

    // The camera moves for a second before the level starts; the meter fills for two and rests for half a one.
    act([] { Game().StartGameplay(); });
    ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
    act([] { ActiveLevel()->FinishWithGameplayDone(false, true); });
    act([] { Game().FullyFinishGameplay(true); });
    ASSERT_TRUE(RunUntilState(GameState::Menu));

    // Home takes the camera back to the room, and the menu follows a second later.
    act([] { Game().StartGameplay(); });
    ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
    act([] { Game().ReturnIdle(); });
    ASSERT_TRUE(RunUntilState(GameState::Menu));

    // Closing the result gives two entries measured from the same start: MainGameplay at 0.0 while
    // the meter shows, then the menu at 2.5, which is two seconds of filling and half a second of
    // rest.
    EXPECT_THAT(timeline, ElementsAre("1.0 MainGameplay", "0.0 FinishSuccess", "0.0 MainGameplay", "2.5 Menu",
                                      "1.0 MainGameplay", "1.0 Menu"));
}

TEST_F(GameFlowTest, TheWheelIsDueUntilItIsPlayedOnEachDayAlsoAcrossNewYearAndAfterTheClockWasSetBack) {
    const auto on = [](int year, int month, int day) {
        Engine::Calendar::Simulate(Engine::Calendar::FromLocal({year, month, day, 12}));
    };
    // Gives whether the wheel is still due after it was played, so false is the expected result.
    const auto play = [] {
        EXPECT_TRUE(GameManager::CheckIfWheelOfFortuneNeeded()) << "still due when it is played";
        GameManager::MarkWheelOfFortunePlayed();
        return GameManager::CheckIfWheelOfFortuneNeeded();
    };

    // A save that has a day but no year yet.
    GlobalSaveData::WheelOfFortuneLastPlayedDay = 1230;
    // With no year stored, a matching day alone counts as played today.
    on(2030, 12, 30);
    EXPECT_FALSE(GameManager::CheckIfWheelOfFortuneNeeded());
    on(2030, 12, 31);
    EXPECT_TRUE(GameManager::CheckIfWheelOfFortuneNeeded());
    EXPECT_TRUE(GameManager::CheckIfWheelOfFortuneNeeded()) << "asking does not use the day up";
    EXPECT_FALSE(play());

    on(2031, 1, 1);
    EXPECT_FALSE(play());
    // The day is stored as month times 100 plus day: 1 January gives 101, and 31 December gives
    // 1231. The number falls at New Year, so a check for a larger day would miss the new one.
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 101);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedYear, 2031);

    // The clock was set ahead, and back: the day stored is later than today.
    on(2030, 12, 31);
    EXPECT_FALSE(play());
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedYear, 2030);
    EXPECT_EQ(GlobalSaveData::WheelOfFortuneLastPlayedDay, 1231);
    on(2031, 1, 1);
    // Only the last day played is kept. Playing on 31 December overwrote 1 January 2031, so that
    // day is due again although it was played before.
    EXPECT_TRUE(GameManager::CheckIfWheelOfFortuneNeeded());
}

TEST_F(GameFlowTest, OneProbeAtATimeFreezesTheGameWhileOffline) {
    int requestCount = 0;
    int status = 503;
    Engine::Config::Merge("endpoints.json", R"({"connectivityUrl": "http://probe.test/"})");
    // Takes status by reference, so a later assignment changes the answer to the next probe.
    Engine::Http::SetResponder([&](const Engine::HttpRequest& request) {
        requestCount += request.url == "http://probe.test/" ? 1 : 0;
        return Engine::HttpResponse::FromStatus(status);
    });
    RemoteConfigs::InternetConnectionCheckerActive = true;
    Launch();
    RunFrames(3);
    EXPECT_FALSE(Game().IsInternetConnectionActive());
    EXPECT_EQ(Engine::Time::Scale(), 0.0F);

    status = 200;
    requestCount = 0;
    // The checker is already running from the remote value. Switching it on again must not add a
    // second loop, which would raise the count beyond the three requests expected in 25 seconds.
    DebugOptions::SetIsInternetCheckerActiveAB(true);
    RunSeconds(25.0);
    EXPECT_EQ(requestCount, 3);
    EXPECT_EQ(Engine::Time::Scale(), 1.0F);

    DebugOptions::SetIsInternetCheckerActiveAB(false);
    RunSeconds(25.0);
    EXPECT_EQ(requestCount, 3);

    requestCount = 0;
    // A frequency of zero is held to one second; without that floor, 2.5 seconds would bring far
    // more than three requests.
    RemoteConfigs::CheckInternetFrequency = 0;
    DebugOptions::SetIsInternetCheckerActiveAB(true);
    RunSeconds(2.5);
    EXPECT_EQ(requestCount, 3) << "At most one a second.";
    // The responder refers to locals of this case, so it is taken out before they go out of scope.
    Engine::Http::SetResponder({});
}

TEST_F(GameFlowTest, WithoutAnAddressTheProbeAsksTheDevice) {
    RemoteConfigs::InternetConnectionCheckerActive = true;
    Launch();

    Engine::Reachability::Override(Engine::NetworkReachability::NotReachable);
    // No connectivityUrl is set here, so the result follows the device's reachability. Eleven
    // seconds leave room for the next probe to notice the change.
    ASSERT_TRUE(RunUntil([] { return !Game().IsInternetConnectionActive(); }, 11.0));
    Engine::Reachability::Override(Engine::NetworkReachability::ViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([] { return Game().IsInternetConnectionActive(); }, 11.0));
}

TEST_F(GameFlowTest, TheDebugConsoleOffersOptionsAndSwitchesAndStopsTime) {
    using Engine::DebugConsole;
    Launch();
    EXPECT_EQ(DebugConsole::Find("LevelDataList")->get(), "1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(DebugConsole::Find("OldFunnyBarMaxNumberAb")->get(), "185");

    DebugConsole::SetVisible(true);
    EXPECT_EQ(Engine::Time::Scale(), 0.0F);
    DebugConsole::Find("MoneyAmount")->Step(1);
    DebugConsole::Find("AddMoney")->action();
    DebugConsole::Find("DisableAds")->action();
    // Chosen while the open console holds time at zero; the tenfold speed takes effect once the
    // console closes.
    DebugConsole::Find("Enable10XTime")->action();
    DebugConsole::Find("IsMainGameTrade")->set("true");
    DebugConsole::SetVisible(false);

    EXPECT_EQ(MoneyController::Instance()->GetMoney(), 300);
    EXPECT_FALSE(Game().isInterEnabled || Game().isRewardedEnabled);
    EXPECT_EQ(Engine::Time::Scale(), 10.0F);
    EXPECT_TRUE(DebugOptions::IsMainGameTrade);
}

TEST_F(GameFlowTest, OnlyTheConsoleKeyOfTheSwitchesLetsF1OpenTheConsole) {
    using Engine::DebugConsole;
    using Engine::Key;
    // Once allowed, the console stays allowed for the process, so the shipped value comes first.
    for (const bool isAllowed : {false, true}) {
        // Each round needs a fresh engine, since the permission outlives a launch.
        RestartEngine();
        // The doubled braces come out as single ones, and the bool is written as true or false,
        // which makes valid JSON.
        SetSwitches(fmt::format(R"({{"DebugConsole": {}, "IsStoreOpen": false}})", isAllowed));
        Launch();
        Engine::Input::SetKey(Key::F1, true);
        RunFrames(2);
        Engine::Input::SetKey(Key::F1, false);
        RunFrames(2);
        EXPECT_EQ(DebugConsole::IsVisible(), isAllowed);
        EXPECT_FALSE(DebugOptions::IsStoreOpen) << "the game's switches are read as before";
    }
}

TEST_F(GameFlowTest, AnUnknownSwitchStopsTheStart) {
    SetSwitches(R"({"IsStorOpen": true})");
    // The switches are checked at launch, not when they are set, and the error names the unknown
    // key so that a misspelling can be found.
    EXPECT_THAT([this] { Launch(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("IsStorOpen")));
}

} // namespace
