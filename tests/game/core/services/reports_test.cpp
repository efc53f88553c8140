#include "game/core/services/reports.h"

#include "engine/core/tasks.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/core/book/collection_book_controller.h"
#include "game/core/card_round/card_controller.h"
#include "game/core/card_round/question_controller.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/idle_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/gameplay_controller.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/room/idle_unlockable.h"
#include "game/core/room/idle_unlockable_canvas.h"
#include "game/core/room/progress_bar_controller.h"
#include "game/core/services/ventrix_event_helper.h"
#include "game/minigames/card_scratch/card_scratch_manager.h"
#include "game/minigames/card_scratch/card_scratch_minigame_ui.h"
#include "game/minigames/card_scratch/card_scratch_object.h"
#include "game/minigames/pack_selection/pack_selection_mini_game_ui.h"
#include "game/minigames/replay_offer/replay_offer_ui.h"
#include "game/screens/overlays/new_environment_ui.h"
#include "game/screens/store/pack_payment.h"
#include "game_support/pack_test.h"
#include "sdk/core/modules/platform_registry.h"
#include "sdk/dummy/dummy_analytics_platform.h"
#include "sdk/dummy/dummy_app_tracking_platform.h"
#include "sdk/dummy/dummy_ventrix_platform.h"
#include "support/file_faults.h"
#include "utilities/save/save_manager.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

using namespace Jestrum;
using namespace Tovarin::MarketingSDK;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> reports;

class AnalyticsRecorder : public Dummy::Analytics::DummyAnalyticsPlatform {
public:
    using DummyAnalyticsPlatform::DummyAnalyticsPlatform;

    /// Whether the next platforms made wait to start until `StartWaiting`, as a service far away does.
    static inline bool startsLate = false;

    static void StartWaiting() {
        for (AnalyticsRecorder* platform : std::exchange(waiting, {})) {
            platform->InitializeFinished();
        }
    }

    ~AnalyticsRecorder() override { std::erase(waiting, this); }

    void Initialize(bool) override {
        if (startsLate) {
            waiting.push_back(this);
        } else {
            InitializeFinished();
        }
    }

    void LogGenericEvent(const std::string& key) override { reports.push_back(key + " (plain)"); }

    void LogGenericEventWithParams(const std::string& key, const Sdk::Parameters& parameters) override {
        reports.push_back(key);
        for (const auto& [name, value] : parameters) {
            reports.back() += fmt::format(" {}={}", name, Sdk::ToString(value));
        }
    }

    void LogLevelEvent(int level, const std::string& id, Sdk::Analytics::LevelStatus status, std::optional<float> time,
                       const std::optional<Sdk::Parameters>&) override {
        reports.push_back(fmt::format("{} level {} id {} {:.0f}s", Engine::EnumName(status), level, id, time.value()));
    }

private:
    static inline std::vector<AnalyticsRecorder*> waiting;
};

class VentrixRecorder : public Dummy::Ventrix::DummyVentrixPlatform {
public:
    using DummyVentrixPlatform::DummyVentrixPlatform;

    void SendEvent(const Sdk::Ventrix::Events::Data::IAnalyticData& data) override { reports.push_back(data.ToJson()); }
};

class AttributionRecorder : public Dummy::AppTracking::DummyAppTrackingPlatform {
public:
    using DummyAppTrackingPlatform::DummyAppTrackingPlatform;

    void TrackEvent(const std::string& key, const std::optional<Sdk::StringMap>& values) override {
        for (const auto& [name, value] : values.value()) {
            reports.push_back(fmt::format("tracked {} {}={}", key, name, value));
        }
    }
};

template <class Recorder>
void Replace(std::string_view dummy) {
    for (Sdk::PlatformType type : std::vector(Sdk::PlatformRegistry::Types())) {
        if (type.fullName.ends_with(dummy)) {
            Sdk::PlatformRegistry::Register<Recorder>(type.codeModule, type.fullName);
        }
    }
}

/// A level's success under this number and id, after a number of seconds within the bounds.
testing::Matcher<std::string> SuccessOf(int level, int id, double least, double most) {
    return testing::Truly([=](const std::string& report) {
        const std::string prefix = fmt::format("Success level {} id {} ", level, id);
        int seconds = -1;
        return report.starts_with(prefix) && std::sscanf(report.c_str() + prefix.size(), "%ds", &seconds) == 1 &&
               seconds >= least - 0.5 && seconds <= most + 0.5;
    });
}

std::vector<std::string> LevelEvents() {
    std::vector<std::string> events;
    std::ranges::copy_if(reports, std::back_inserter(events),
                         [](const std::string& report) { return report.find(" level ") != std::string::npos; });
    return events;
}

class ReportsTest : public Testing::PackTest {
protected:
    ReportsTest() {
        Engine::Scene::OnBuilt.Subscribe(+[] {
            Replace<AnalyticsRecorder>("DummyAnalyticsPlatform");
            Replace<AttributionRecorder>("DummyAppTrackingPlatform");
            Replace<VentrixRecorder>("DummyVentrixPlatform");
        });
        AnalyticsRecorder::startsLate = false;
        UseDummyServices();
        StartAt(4, 2);
        Launch();
        Game().isInterEnabled = false;
        reports.clear();
    }
};

TEST_F(ReportsTest, ABonusLevelReportsItsOwnNumberWithTheLastNormalLevelsId) {
    StartLevel();
    RunSeconds(2.0);
    ActiveLevel()->FailMiniGame(false);

    const auto lost = ActiveLevel();
    Game().ContinueGameplay();
    ASSERT_TRUE(RunUntil([&] { return !lost; }));
    RunSeconds(1.0);
    ActiveLevel()->FinishWithOpenedCards({1});
    RunFrames(1);

    EXPECT_EQ(State(), GameState::FinishNewCards);
    EXPECT_THAT(reports, ElementsAre("Start level 4 id 2 0s", "Fail level 4 id 2 2s", "Start level 5 id 2 0s",
                                     "Success level 5 id 2 1s"));
}

TEST_F(ReportsTest, ALevelReportsOneStartAndOneEndWhateverEndsTheGameAndWhateverTheLaunchShows) {
    using CardScratchGame::CardScratchManager;
    using CardScratchGame::CardScratchMinigameUI;
    using PackSelectionGame::PackSelectionMiniGameUI;

    const auto levelEvents = LevelEvents;
    const auto makeBonusLevel = [this](BonusLevelType type) {
        GlobalSaveData::CurrentBonusLevelType = type;
        CoreEventSystem::RaiseOnReachOpenPack(true);
        ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
    };
    // The scratch level up to a step: 0 picking, 1 a card scratched, 2 "Cards won!", 3 the replay's offer, 4 a card of
    // the replay scratched, 5 the replay's cards on their screen.
    const auto scratchUpTo = [&](int step) {
        makeBonusLevel(BonusLevelType::Scratch);
        RunSeconds(1.1);
        const Engine::Ref<CardScratchManager> game = Find<CardScratchManager>();
        const std::vector<Engine::Ref<CardScratchGame::CardScratchObject>> cards = game->cardScratchObjects;
        const auto play = [&](std::array<std::size_t, 3> places, int scratched) {
            for (const std::size_t place : places) {
                TapOn(*cards[place]);
            }
            ASSERT_TRUE(RunUntil([&] { return game->isScratchStarted; }, 2.0));
            for (int card = 0; card < scratched; ++card) {
                ScratchAllOf(*cards[places[static_cast<std::size_t>(card)]]);
                RunFrames(2);
            }
        };
        if (step >= 1) {
            ASSERT_NO_FATAL_FAILURE(play({0, 4, 8}, step == 1 ? 1 : 3));
        }
        if (step >= 2) {
            ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 5.0));
        }
        if (step >= 3) {
            const auto& offer = Find<CardScratchMinigameUI>()->rewardedUI;
            ASSERT_TRUE(RunUntil([&] { return offer->IsActiveAndEnabled(); }, 20.0));
        }
        if (step >= 4) {
            Press(Find<CardScratchMinigameUI>()->rewardedUI->rewardedButton);
            ASSERT_NO_FATAL_FAILURE(play({1, 7, 3}, step == 4 ? 1 : 3));
        }
        if (step >= 5) {
            ASSERT_TRUE(RunUntilState(GameState::FinishNewCards, 5.0));
        }
    };
    const auto offerOfThePackLevel = [] { return Find<PackSelectionMiniGameUI>()->rewardedUI; };
    // The pack level up to a step: 0 its pick owed, 1 "Cards won!", 2 the better row's offer, 3 the better row's pick
    // owed, 4 its cards on their screen.
    const auto packUpTo = [&](int step) {
        makeBonusLevel(BonusLevelType::PackOpen);
        RunSeconds(0.5);
        if (step >= 1) {
            Tap(At(0.5F, 0.5F));
            OpenNextPack();
            ASSERT_TRUE(RunUntilState(GameState::CardsEarned, 5.0));
        }
        if (step >= 2) {
            ASSERT_TRUE(RunUntil([&] { return offerOfThePackLevel()->IsActiveAndEnabled(); }, 20.0));
        }
        if (step >= 3) {
            Press(offerOfThePackLevel()->rewardedButton);
            RunSeconds(0.5);
        }
        if (step >= 4) {
            Tap(At(0.5F, 0.5F));
            OpenNextPack();
            ASSERT_TRUE(RunUntilState(GameState::FinishNewCards, 5.0));
        }
    };
    // A pack level made again for its pick ends as it would have, once: with the better row's offer refused, or with
    // the better row's cards.
    const auto refuseTheBetterRow = [&] {
        Tap(At(0.5F, 0.5F));
        OpenNextPack();
        Press(offerOfThePackLevel()->noThanksButton);
        ASSERT_TRUE(RunUntilState(GameState::Menu, 10.0));
    };
    const auto pickFromTheBetterRow = [&] {
        Tap(At(0.5F, 0.5F));
        OpenNextPack();
        ASSERT_TRUE(RunUntilState(GameState::FinishNewCards, 5.0));
    };

    // The end carries the number and id of the start, whichever run reports it, and the seconds played up to the
    // last store: for a quit, up to the quit.
    const auto started = ElementsAre("Start level 4 id 2 0s");
    enum Events { Started, Ended, Other };
    struct Case {
        std::string name;
        std::function<void()> leave;
        /// What a launch shows first.
        GameState shown;
        Events events;
        /// Plays the level made again on to its end, which reports it once.
        std::function<void()> finish;
        /// For `Other`.
        testing::Matcher<std::vector<std::string>> otherEvents = testing::_;
        /// What the level made again reports in all.
        Events finished = Ended;
        testing::Matcher<std::vector<std::string>> otherFinished = testing::_;
    };
    std::vector<Case> cases{
        // As a card game's sweep, or a trade's, counts it: the cards and the result panel that follow only show it.
        {"a card game counted before its last animation",
         [this] {
             StartLevel();
             RunSeconds(1.0);
             GameplayController::CountLevelOnTheTableWonAhead();
         },
         GameState::FinishSuccess, Other, nullptr, ElementsAre("Start level 4 id 2 0s", "Success level 4 id 2 1s")},
        // Not counted, so not ended: as after the home button, it starts anew and reports a new start.
        {"a normal level mid-play",
         [this] {
             StartLevel();
             RunSeconds(1.0);
         },
         GameState::Menu, Started, [this] { StartLevel(); }, testing::_, Other,
         ElementsAre("Start level 4 id 2 0s", "Start level 4 id 2 0s")},
    };
    // A bonus level is counted, and has paid, as it is made: one that a launch does not make again reports its end at
    // the launch.
    const GameState scratchShows[] = {GameState::CardsEarned, GameState::CardsEarned, GameState::CardsEarned,
                                      GameState::Menu,        GameState::CardsEarned, GameState::CardsEarned};
    for (int step = 0; step < 6; ++step) {
        cases.push_back({fmt::format("a scratch level at step {}", step), [&, step] { scratchUpTo(step); },
                         scratchShows[step], Ended, nullptr});
    }
    cases.push_back(
        {"a pack level, its pick owed", [&] { packUpTo(0); }, GameState::MainGameplay, Started, refuseTheBetterRow});
    cases.push_back({"a pack level on its cards", [&] { packUpTo(1); }, GameState::CardsEarned, Ended, nullptr});
    cases.push_back({"a pack level offering its better row", [&] { packUpTo(2); }, GameState::Menu, Ended, nullptr});
    cases.push_back({"a pack level, the better row's pick owed", [&] { packUpTo(3); }, GameState::MainGameplay, Started,
                     pickFromTheBetterRow});
    cases.push_back(
        {"a pack level on the better row's cards", [&] { packUpTo(4); }, GameState::CardsEarned, Ended, nullptr});

    for (const Case& leave : cases) {
        for (const bool isQuit : {false, true}) {
            SCOPED_TRACE(leave.name + (isQuit ? ", by a quit" : ", by a kill"));
            // From a launch at level 4 with nothing left to show by the case before.
            StartAt(4, 2);
            GlobalSaveData::Unshown = {};
            GlobalSaveData::StartedLevel = {};
            GlobalSaveData::CurrentStep = 0;
            GlobalSaveData::Store();
            App().Quit();
            Relaunch();
            Game().isInterEnabled = false;
            reports.clear();
            const double begun = Engine::Time::Now();
            ASSERT_NO_FATAL_FAILURE(leave.leave());
            // Ended as the frame ends, then ended the same way again during the launch's show.
            RunFrames(1);
            const double played = Engine::Time::Now() - begun;
            const double least = isQuit ? played - 1.0 : 0.0;
            const auto expected = [&](Events events, const testing::Matcher<std::vector<std::string>>& other,
                                      double most) -> testing::Matcher<std::vector<std::string>> {
                switch (events) {
                case Started: return started;
                case Ended: return ElementsAre("Start level 4 id 2 0s", SuccessOf(4, 2, least, most));
                case Other: break;
                }
                return other;
            };
            for (int launch = 0; launch < 2; ++launch) {
                if (isQuit) {
                    App().Quit();
                }
                Relaunch();
                Game().isInterEnabled = false;
                EXPECT_EQ(State(), leave.shown);
                RunSeconds(1.0);
                EXPECT_THAT(levelEvents(), expected(leave.events, leave.otherEvents, played));
            }
            if (leave.finish) {
                const double finishBegun = Engine::Time::Now();
                ASSERT_NO_FATAL_FAILURE(leave.finish());
                RunFrames(1);
                // The level made again went on from its stored seconds through both launches' shows.
                const double most = played + 2.0 + (Engine::Time::Now() - finishBegun);
                EXPECT_THAT(levelEvents(), expected(leave.finished, leave.otherFinished, most));
            }
        }
    }
}

TEST_F(ReportsTest, ALaunchReportsTheEndOfOnlyTheLevelThatTheSaveLeftUnended) {
    using PackSelectionGame::PackSelectionMiniGameUI;
    constexpr int Top = GlobalSaveData::MostLevels;
    struct Row {
        std::string name;
        /// The level that the save counted last.
        int level;
        MiniGamePrefabType lastGame;
        UnendedLevel record;
        /// The owed pick's level, or none.
        int pickOwedBy;
        /// Where no pick is owed.
        std::vector<std::string> events;
        /// The launch after a kill finds the change undone and does it again by itself, as a full bar does.
        bool isDoneAgainByTheLaunch = false;
    };
    const Row rows[] = {
        {"a scratch level", 4, MiniGamePrefabType::CardScratchGame, {true, 3, 2, 5.0F}, 0, {"Success level 3 id 2 5s"}},
        {"a scratch level at the top",
         Top,
         MiniGamePrefabType::CardScratchGame,
         {true, Top, 2, 5.0F},
         0,
         {fmt::format("Success level {} id 2 5s", Top)}},
        {"a scratch level counted up to the top",
         Top,
         MiniGamePrefabType::CardScratchGame,
         {true, Top - 1, 2, 5.0F},
         0,
         {fmt::format("Success level {} id 2 5s", Top - 1)}},
        {"seconds beyond any level",
         4,
         MiniGamePrefabType::CardScratchGame,
         {true, 3, 2, 1e30F},
         0,
         {fmt::format("Success level 3 id 2 {:.0f}s", UnendedLevel::MostSecondsPlayed)}},
        {"level 0", 1, MiniGamePrefabType::CardScratchGame, {true, 0, 2, 5.0F}, 0, {}},
        {"the last normal level, whose end was reported",
         4,
         MiniGamePrefabType::CardGameRoom,
         {true, 3, 2, 5.0F},
         0,
         {}},
        {"a normal level counted won while its last moves showed",
         4,
         MiniGamePrefabType::CardGameRoom,
         {true, 3, 2, 5.0F, true},
         0,
         {"Success level 3 id 2 5s"}},
        {"a level two back", 4, MiniGamePrefabType::CardScratchGame, {true, 2, 2, 5.0F}, 0, {}},
        {"another level's id", 4, MiniGamePrefabType::CardScratchGame, {true, 3, 7, 5.0F}, 0, {}},
        {"a negative id", 4, MiniGamePrefabType::CardScratchGame, {true, 3, -2, 5.0F}, 0, {}},
        // Made again and played on to its end. A record that names another level gives way to one of the pack level's
        // own, without a start, which reports its end under the owed pick's level.
        {"a pack level whose pick is owed", 4, MiniGamePrefabType::PackSelectionGame, {true, 3, 2, 5.0F}, 3, {}},
        {"a pick owed by another level than the record's",
         4,
         MiniGamePrefabType::PackSelectionGame,
         {true, 2, 2, 5.0F},
         3,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartAt(4, 2);
        GlobalSaveData::SetLevel(row.level);
        GlobalSaveData::CurrentStep = 0;
        GlobalSaveData::LastGameType = row.lastGame;
        GlobalSaveData::StartedLevel = row.record;
        GlobalSaveData::Unshown = {};
        if (row.pickOwedBy > 0) {
            GlobalSaveData::CurrentBonusLevelType = BonusLevelType::PackOpen;
            GlobalSaveData::Unshown = {.packRow = OwedPackRow::First, .ownerLevel = row.pickOwedBy};
        }
        GlobalSaveData::Store();
        App().Quit();
        reports.clear();
        Relaunch();
        Game().isInterEnabled = false;
        RunSeconds(1.0);
        if (row.pickOwedBy > 0) {
            ASSERT_EQ(State(), GameState::MainGameplay);
            Tap(At(0.5F, 0.5F));
            OpenNextPack();
            Press(Find<PackSelectionMiniGameUI>()->rewardedUI->noThanksButton);
            ASSERT_TRUE(RunUntilState(GameState::Menu, 10.0));
            // Going on from the record's seconds only where the record was sound.
            const double least = row.record.level == row.pickOwedBy ? 5.0 : 0.0;
            const double most = least + 20.0;
            EXPECT_THAT(LevelEvents(), ElementsAre(SuccessOf(row.pickOwedBy, 2, least, most)));
        } else {
            EXPECT_THAT(LevelEvents(), testing::ElementsAreArray(row.events));
        }
        EXPECT_FALSE(GlobalSaveData::StartedLevel.isOpen);
    }
}

TEST_F(ReportsTest, AKillInTheFrameOfALevelEventSendsItAtMostOnce) {
    // The process dies at the frame's store: the events of that frame were never recorded, and the next launch plays
    // the level as if they had not happened.
    const auto dieAtTheStore = [] {
        Engine::FileSystem::SetDriver(
            std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Die, 1, Testing::Counted::Changes));
    };
    const auto relaunchAfterTheKill = [this] {
        Engine::FileSystem::SetDriver(nullptr);
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The stored settings could not be saved")));
        Relaunch();
        Game().isInterEnabled = false;
    };

    // The start, in the frame after the camera's move.
    Game().StartGameplay();
    RunSeconds(0.9);
    dieAtTheStore();
    RunSeconds(0.5);
    relaunchAfterTheKill();
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_THAT(LevelEvents(), testing::IsEmpty());

    StartLevel();
    RunSeconds(1.0);
    // The level counted won while its last moves still show: killed at its store, it is neither counted nor ended.
    dieAtTheStore();
    GameplayController::CountLevelOnTheTableWonAhead();
    RunFrames(1);
    relaunchAfterTheKill();
    EXPECT_EQ(GlobalSaveData::Level(), 4);
    EXPECT_THAT(LevelEvents(), ElementsAre("Start level 4 id 2 0s"));

    // Counted, and killed at the store of its end as its show ends: the launch owes the end and sends it.
    StartLevel();
    RunSeconds(1.0);
    GameplayController::CountLevelOnTheTableWonAhead();
    RunFrames(1);
    EXPECT_EQ(GlobalSaveData::Level(), 5);
    EXPECT_THAT(LevelEvents(), ElementsAre("Start level 4 id 2 0s", "Start level 4 id 2 0s")) << "not yet ended";
    RunSeconds(1.0);
    dieAtTheStore();
    ActiveLevel()->FinishWithGameplayDone(false, true);
    RunFrames(1);
    relaunchAfterTheKill();
    RunFrames(2);
    EXPECT_EQ(GlobalSaveData::Level(), 5);
    EXPECT_THAT(LevelEvents(),
                ElementsAre("Start level 4 id 2 0s", "Start level 4 id 2 0s", SuccessOf(4, 2, 1.0, 2.0)));
}

TEST_F(ReportsTest, TheEndThatALaunchOwesIsSentOnceAnalyticsHasStartedAndAKillBeforeThenLosesIt) {
    // A bonus level is counted as it is made, and killed while it is played: the next launch owes its end.
    GlobalSaveData::CurrentBonusLevelType = BonusLevelType::Scratch;
    CoreEventSystem::RaiseOnReachOpenPack(true);
    ASSERT_TRUE(RunUntilState(GameState::MainGameplay));
    RunSeconds(1.0);
    ASSERT_THAT(LevelEvents(), ElementsAre("Start level 4 id 2 0s"));
    reports.clear();

    AnalyticsRecorder::startsLate = true;
    // Killed before analytics has started, twice: the end stays owed.
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        RunSeconds(3.0);
        EXPECT_TRUE(GlobalSaveData::StartedLevel.isOpen);
    }
    Relaunch();
    RunSeconds(1.0);
    AnalyticsRecorder::StartWaiting();
    RunFrames(2);
    EXPECT_THAT(LevelEvents(), ElementsAre(SuccessOf(4, 2, 0.0, 1.5)));
    EXPECT_FALSE(GlobalSaveData::StartedLevel.isOpen);

    AnalyticsRecorder::startsLate = false;
    Relaunch();
    RunSeconds(3.0);
    EXPECT_EQ(LevelEvents().size(), 1U) << "Sent once, whatever the launches after it.";
}

TEST_F(ReportsTest, APlayIsRankedOnlyWhenTheHandHadAnObviousChoice) {
    StartLevel();
    CardController& round = *Find<CardController>();

    // Gives the cards these values, in units of the question's weight for its first mood, and plays the first.
    const auto play = [&](std::array<int, 3> weights, float threshold) {
        EXPECT_TRUE(RunUntil([&] { return round.IsWaitingForPlay(); }));
        const auto [mood, unit] = *round.questionController->GetQuestionTypes().begin();
        for (std::size_t index = 0; index < weights.size(); ++index) {
            MemeCardProperties card = *round.PlayerCards()[index]->Property();
            card.id = 77;
            card.cardTypeLookUp = {{mood, weights[index]}};
            round.PlayerCards()[index]->Initialize(std::make_shared<MemeCardProperties>(card));
        }

        reports.clear();
        round.obviousHandThreshold = threshold * static_cast<float>(unit);
        round.PlayCard(*round.PlayerCards().front());
        return fmt::format("averageHandValue handValue={}", 2 * unit);
    };

    const std::string first = play({1, 4, 1}, 3.0F);
    EXPECT_THAT(reports, ElementsAre(first, "playerPlayedCard cardId=77 questionId=0 cardAccuracy=1"));
    const std::string second = play({1, 4, 1}, 3.1F);
    EXPECT_THAT(reports, ElementsAre(second));
}

TEST_F(ReportsTest, TheBookReportsItsVisitAndItsTabs) {
    CollectionBookController& book = *Find<CollectionBookController>();
    book.OpenBook();
    book.OpenBook();
    book.rareTab->OnTabClicked.Raise();
    RunSeconds(1.0);
    book.rareTab->OnTabClicked.Raise();
    book.CloseBook();
    book.CloseBook();

    EXPECT_THAT(reports, ElementsAre("collection_book_opened LevelID=4", HasSubstr("collection_book_opened"),
                                     "collection_book_rare_tab (plain)",
                                     testing::StartsWith("collection_book_closed LevelID=4 Time=1"),
                                     HasSubstr("collection_book_closed"), "collection_book_common_tab (plain)"));
}

class RoomReportsTest : public ReportsTest {
protected:
    static Idle::IdleEnvironmentController& Room() { return *Find<Idle::IdleEnvironmentController>(); }

    /// Moves to that room and makes every upgrade but the table's last, which it then buys.
    static void Complete(int roomIndex) {
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = roomIndex;
        // Marked, so that a room that an ending before left complete is built as it stands.
        Idle::IdleSaveData::IsCurrentRoomCompleted = true;
        Room().SrAbChange();
        for (const auto& thing : Room().ActiveEnvironment()->unlockables) {
            const int missing = thing->presetData.isTable ? 1 : 0;
            Idle::IdleSaveData::UnlockablesData.at(thing->ID()).level = thing->GetMaxLevel() - missing;
        }
        Idle::IdleSaveData::IsCurrentRoomCompleted = false;
        Room().SrAbChange();

        MoneyController::Instance()->AddMoney(100'000);
        Room().ShowUnlockableCanvases();
        Room().ActiveEnvironment()->tableUnlockable->unlockableCanvas->OnButtonClicked.Raise();
    }

    /// The first room, every object at its top, not yet marked complete.
    static void CompleteTheFirstRoomInData() {
        Idle::IdleSaveData::CurrentIdleEnvironmentIndex = 0;
        Idle::IdleSaveData::IsCurrentRoomCompleted = true;
        Room().SrAbChange();
        for (const auto& thing : Room().ActiveEnvironment()->unlockables) {
            Idle::IdleSaveData::UnlockablesData.at(thing->ID()).level = thing->GetMaxLevel();
        }
        // A room left complete by the ending before is marked so as it is built.
        Idle::IdleSaveData::IsCurrentRoomCompleted = false;
    }
};

TEST_F(RoomReportsTest, TheLastPurchaseAndTheNextRoomAreReported) {
    Complete(0);
    RunSeconds(5.0);

    EXPECT_THAT(reports,
                ElementsAre("environment_object_upgraded object_name=living_room_table upgrade_level=3",
                            HasSubstr(R"("parameters":{"object_name":"living_room_table","upgrade_level":3})"),
                            "tracked environment_level_1 value=1", "new_environment_unlocked environment_level=1",
                            HasSubstr(R"("new_environment_unlocked","parameters":{"environment_level":1})")));
}

/// Notices of a next room raised.
int newRoomNotices = 0;
void CountNewRoomNotice(const std::function<void()>& /*build*/) {
    ++newRoomNotices;
}

TEST_F(RoomReportsTest, TheNextRoomIsStoredWithTheLastUpgradeAndItsNoticeIsShownOnceWhateverEndsTheGame) {
    UIEventSystem::OnShowNewEnvironmentUI.Subscribe(&CountNewRoomNotice);
    const std::unique_ptr<void, void (*)(void*)> unsubscribe(
        &newRoomNotices, [](void*) { UIEventSystem::OnShowNewEnvironmentUI.Unsubscribe(&CountNewRoomNotice); });
    const auto reported = [](std::string_view event) { return std::ranges::count(reports, event); };
    for (const bool isBeforeTheNotice : {true, false}) {
        for (const bool isQuit : {false, true}) {
            SCOPED_TRACE(fmt::format("{} {}", isQuit ? "a quit" : "a kill",
                                     isBeforeTheNotice ? "in the upgrade's frame" : "while the notice is up"));
            newRoomNotices = 0;
            Complete(0);
            if (isBeforeTheNotice) {
                RunFrames(1);
                EXPECT_EQ(reported("tracked environment_level_1 value=1"), 1);
                EXPECT_EQ(newRoomNotices, 0);
            } else {
                ASSERT_TRUE(RunUntil([&] { return newRoomNotices > 0; }, 10.0));
            }
            RunFrames(1);
            if (isQuit) {
                App().Quit();
            }
            Relaunch();
            RunSeconds(3.0);
            // Owed until it is shown: the launch shows it, over the room that it completed, once.
            EXPECT_EQ(newRoomNotices, 1);
            EXPECT_EQ(Idle::IdleSaveData::CurrentIdleEnvironmentIndex, 1);
            EXPECT_EQ(Room().ActiveEnvironment()->ID(), Room().environmentsOrder.at(isBeforeTheNotice ? 0 : 1));
            if (isBeforeTheNotice) {
                Find<UI::NewEnvironmentUI>()->continueButton->OnClick.Raise();
                EXPECT_EQ(Room().ActiveEnvironment()->ID(), Room().environmentsOrder.at(1));
            }
            RunFrames(1);
            App().Quit();
            Relaunch();
            RunSeconds(3.0);
            EXPECT_EQ(newRoomNotices, 1);
            EXPECT_EQ(Room().ActiveEnvironment()->ID(), Room().environmentsOrder.at(1));
            EXPECT_EQ(reported("new_environment_unlocked environment_level=1"), 1);
            EXPECT_EQ(reported("tracked environment_level_1 value=1"), 1);
            reports.clear();
        }
    }
}

/// How many reports start with the text.
int Reported(std::string_view start) {
    return static_cast<int>(
        std::ranges::count_if(reports, [&](const std::string& report) { return report.starts_with(start); }));
}

/// The reports of the frame as its end began, before the stored settings were written.
std::vector<std::string> reportsAtFrameEnd;
void NoteReportsAtFrameEnd() {
    reportsAtFrameEnd = reports;
}

TEST_F(RoomReportsTest, EveryEventOfAStoredChangeIsSentOnceTheDiskHoldsItAndOnlyThen) {
    using Tovarin::Utility::GenericUtilities::SaveManager;
    const auto table = [] { return Room().ActiveEnvironment()->tableUnlockable; };
    const auto tableLevel = [&] { return table()->GetCurrentLevel(); };
    struct Row {
        std::string name;
        /// The game as it stands just before the change.
        std::function<void()> prepare;
        /// The change, inside one frame.
        std::function<void()> change;
        /// What the disk holds of the change, as the next launch finds it.
        std::function<int()> stored;
        std::vector<std::type_index> classes;
        std::vector<std::string> events;
        /// The launch after a kill finds the change undone and does it again by itself, as a full bar does.
        bool isDoneAgainByTheLaunch = false;
    };
    const std::vector<Row> rows = {
        // Nothing of a normal level's start outlives a launch, which drops it.
        {"a level's start",
         [] {},
         [] { Find<GameplayController>()->StartGameplay(); },
         {},
         {typeid(GlobalSaveData)},
         {"Start level "}},
        {"a level won",
         [this] {
             StartLevel();
             RunSeconds(1.0);
         },
         [] { ActiveLevel()->FinishWithGameplayDone(false, true); },
         [] { return GlobalSaveData::Level(); },
         {typeid(GlobalSaveData)},
         {"Success level "}},
        {"a room object upgraded",
         [&] {
             // The lowest level that a loaded room can hold: the table's start, where its model stands.
             Idle::IdleSaveData::UnlockablesData.at(table()->ID()).level = table()->StartLevel();
             Room().SrAbChange();
             MoneyController::Instance()->AddMoney(100'000);
             Room().ShowUnlockableCanvases();
         },
         [&] { table()->unlockableCanvas->OnButtonClicked.Raise(); },
         tableLevel,
         {typeid(Idle::IdleSaveData), typeid(GlobalSaveData)},
         {"environment_object_upgraded object_name=living_room"}},
        {"a pack bought",
         [] { MoneyController::Instance()->AddMoney(1'000); },
         [] { ASSERT_TRUE(Store::PayForPack(200)); },
         [] { return GlobalSaveData::moneyAmount; },
         {typeid(GlobalSaveData)},
         {"store_pack_buy rarity=200"}},
        // The full bar of a room that its last upgrade marked complete: the notice owed is shown.
        {"the next room",
         [] {
             CompleteTheFirstRoomInData();
             Idle::IdleSaveData::IsCurrentRoomCompleted = true;
             Room().SrAbChange();
         },
         [] { Idle::IdleEvents::RaiseOnMaxUnlockableReached(); },
         [] { return Idle::IdleSaveData::CurrentIdleEnvironmentIndex; },
         {typeid(Idle::IdleSaveData)},
         {"new_environment_unlocked environment_level=1"},
         true},
        // A room that an earlier save holds complete, unmarked, is completed as it is built.
        {"a room completed in an earlier save",
         [] { CompleteTheFirstRoomInData(); },
         [] { Room().SrAbChange(); },
         // Rooms completed: the launch after shows the notice owed, and moves on.
         [] {
             return Idle::IdleSaveData::CurrentIdleEnvironmentIndex +
                    (Idle::IdleSaveData::IsCurrentRoomCompleted ? 1 : 0);
         },
         {typeid(Idle::IdleSaveData)},
         {"tracked environment_level_1 value=1"},
         true},
    };
    enum class Ending { Stored, DiskDies, Held, StoredByTheQuit };
    constexpr std::string_view struckTheStore = "The stored settings could not be saved";
    Engine::Application::OnFrameEnd.Subscribe(&NoteReportsAtFrameEnd);
    const std::unique_ptr<void, void (*)(void*)> unsubscribe(
        &reports, [](void*) { Engine::Application::OnFrameEnd.Unsubscribe(&NoteReportsAtFrameEnd); });

    for (const Row& row : rows) {
        for (const Ending ending : {Ending::Stored, Ending::DiskDies, Ending::Held, Ending::StoredByTheQuit}) {
            SCOPED_TRACE(row.name + (ending == Ending::Stored            ? ", stored"
                                     : ending == Ending::DiskDies        ? ", the disk dies in its frame"
                                     : ending == Ending::StoredByTheQuit ? ", stored only by the quit"
                                                                         : ", held back"));
            // Each ending starts from a new launch in the menu, with the game as the change finds it on the disk: what
            // the last ending still had to show, and a meter that it filled, are dropped.
            GlobalSaveData::Unshown = {};
            GlobalSaveData::CurrentStep = 0;
            SaveManager::SaveClass(typeid(GlobalSaveData), false);
            RunFrames(1);
            Relaunch();
            Game().isInterEnabled = false;
            const auto prepare = [&] {
                row.prepare();
                SaveManager::SaveClasses(row.classes, false);
                RunFrames(1);
            };
            prepare();
            const std::optional<int> before = row.stored ? std::optional(row.stored()) : std::nullopt;
            const auto storedNow = [&] { return row.stored ? std::optional(row.stored()) : std::nullopt; };
            reports.clear();

            const auto sentOnce = [&] {
                for (const std::string& event : row.events) {
                    EXPECT_EQ(Reported(event), 1) << event;
                }
            };
            const auto sentNot = [&] {
                for (const std::string& event : row.events) {
                    EXPECT_EQ(Reported(event), 0) << event;
                }
            };
            // A launch after it finds the change on the disk, and sends nothing more.
            const auto keptAndSentOnceAfterARelaunch = [&] {
                Relaunch();
                RunSeconds(2.0);
                if (before) {
                    EXPECT_NE(storedNow(), before);
                }
                sentOnce();
            };
            const auto changeInOneFrame = [&] {
                Engine::MainThread::Post(row.change);
                RunFrames(1);
            };
            // The disk goes wrong at the frame's first write, its store: the change itself may read the disk (a room
            // is built from its file), and a read that failed would leave nothing changed to store.
            if (ending == Ending::DiskDies || ending == Ending::StoredByTheQuit) {
                Engine::FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(
                    ending == Ending::DiskDies ? Testing::FileFault::Die : Testing::FileFault::Fail, 1,
                    Testing::Counted::Changes));
            } else if (ending == Ending::Held) {
                SaveManager::HoldBack(row.classes, "a test holds it");
            }
            changeInOneFrame();
            const std::vector<std::string> sentBeforeTheDisk = reportsAtFrameEnd;
            if (before) {
                EXPECT_NE(storedNow(), before) << "the change is made in memory, whatever the disk does";
            }
            switch (ending) {
            case Ending::Stored:
                sentOnce();
                for (const std::string& event : row.events) {
                    EXPECT_EQ(
                        std::ranges::count_if(sentBeforeTheDisk,
                                              [&](const std::string& report) { return report.starts_with(event); }),
                        0)
                        << event << " went out before the disk held it";
                }
                // Killed once it went out: the change is on the disk, and nothing sends it again.
                keptAndSentOnceAfterARelaunch();
                break;
            case Ending::DiskDies:
                Engine::FileSystem::SetDriver(nullptr);
                EXPECT_THAT(TakeErrors(), Contains(HasSubstr(struckTheStore)));
                sentNot();
                Relaunch();
                Game().isInterEnabled = false;
                if (row.isDoneAgainByTheLaunch) {
                    RunSeconds(3.0);
                } else {
                    EXPECT_EQ(storedNow(), before);
                    // The player does it again, and this time it is sent.
                    prepare();
                    changeInOneFrame();
                    RunSeconds(2.0);
                }
                sentOnce();
                if (before) {
                    EXPECT_NE(storedNow(), before);
                }
                break;
            case Ending::Held:
                RunSeconds(2.0);
                sentNot();
                TakeErrors();
                break;
            case Ending::StoredByTheQuit:
                // The frame's store failed; the quit's store makes sure of it, and it goes out after that write.
                Engine::FileSystem::SetDriver(nullptr);
                EXPECT_THAT(TakeErrors(), Contains(HasSubstr(struckTheStore)));
                sentNot();
                App().Quit();
                sentOnce();
                keptAndSentOnceAfterARelaunch();
                break;
            }
        }
    }
}

TEST_F(RoomReportsTest, TheLastRoomIsReportedOnceWithItsLastUpgradeAndNeverAgainByItsBarARebuildOrALaunch) {
    for (const bool isLaunch : {false, true}) {
        SCOPED_TRACE(isLaunch ? "a launch" : "a rebuild");
        Complete(2);
        RunFrames(1);
        EXPECT_THAT(reports, Contains("tracked environment_level_3 value=3"));
        reports.clear();
        const Engine::Slider& bar = *Find<ProgressBarController>()->progressBar;
        const float before = bar.Value();
        ASSERT_TRUE(RunUntil([&] { return bar.Value() > before; }));

        Room().HideUnlockableCanvases();
        RunSeconds(2.0);
        Room().ShowUnlockableCanvases();
        RunSeconds(2.0);
        // An object always paid by ads, below its top: its upgrade leaves the counted amounts full.
        const auto always = std::ranges::find_if(Room().ActiveEnvironment()->unlockables,
                                                 [](const auto& thing) { return thing->IsAlwaysRewarded(); });
        ASSERT_NE(always, Room().ActiveEnvironment()->unlockables.end());
        const int id = (*always)->ID();
        --Idle::IdleSaveData::UnlockablesData.at(id).level;
        if (isLaunch) {
            App().Quit();
            Relaunch();
        } else {
            Room().SrAbChange();
        }
        Room().ShowUnlockableCanvases();
        RunFrames(1);
        const auto again = std::ranges::find_if(Room().ActiveEnvironment()->unlockables,
                                                [&](const auto& thing) { return thing->ID() == id; });
        ASSERT_NE(again, Room().ActiveEnvironment()->unlockables.end());
        (*again)->Upgrade(true);
        RunSeconds(3.0);
        EXPECT_EQ(Reported("tracked environment_level_3"), 0) << "A room that is built complete is no news.";
        EXPECT_EQ(Reported("new_environment_unlocked"), 0);
        reports.clear();
    }
}

TEST_F(ReportsTest, CustomEventsReachVentrixInSnakeCase) {
    Reports::GameEvent("BookOpened", {{"LevelID", 4}});
    VentrixEventHelper::SendCustomEvent("bare");
    EXPECT_THROW(VentrixEventHelper::SendCustomEvent("clash", {{{"myKey", 1}, {"my_key", 2}}}), Engine::Error);

    EXPECT_THAT(reports,
                ElementsAre("BookOpened LevelID=4",
                            HasSubstr(R"("message":{"custom_name":"book_opened","parameters":{"level_i_d":4}})"),
                            HasSubstr(R"("log_type":"custom","message":{"custom_name":"bare"})")));
}

} // namespace
