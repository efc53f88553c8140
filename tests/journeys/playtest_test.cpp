/*
 * Runs the built bot as a separate process and judges it by its report, its output and the files
 * it leaves behind. The `Journey` fixture gives each test a folder of its own, so runs within one
 * test share a save and each goes on from the one before. `Configure` writes files that the bot is
 * handed at its next start, so it comes before the `Play` that needs them. The parameterized
 * suites at the end repeat one such run over seeds, save methods and configurations.
 */
#include "engine/core/random.h"
#include "engine/platform/json.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/remote_configs.h"
#include "game/core/levels/level_types.h"
#include "journeys/journey.h"
#include "support/program.h"

#include <csignal>
#include <thread>

namespace Jestrum {
namespace {

using Engine::Json;
using Testing::Program;

TEST_F(Journey, MeetsEveryGameAndStateAndGoesOnFromItsSaveTheNextDay) {
    const Json first = Play(1, 22);
    for (const Engine::Enumerator& game : Engine::Enumerators<MiniGamePrefabType>()) {
        EXPECT_TRUE(first["games"].contains(game.name)) << game.name;
    }
    for (const char* state : {"Loading", "Menu", "MainGameplay", "CardsEarned", "FinishSuccess", "FinishNewCards",
                              "FinishFail", "LeaderBoardTime"}) {
        EXPECT_TRUE(first["states"].contains(state)) << state;
    }

    const Json second = Play(2, 1);
    // Built on the number reported, not on the 22 asked for, because `Play` accepts a run that
    // finished more. After exactly 22 levels the second run has to begin at 23.
    EXPECT_EQ(second["first_level"], 1 + first["levels"].get<int>());
    EXPECT_TRUE(second["states"].contains("WheelOfFortune"));
}

TEST_F(Journey, TakesEveryOfferAndEveryWayOutDayAfterDayIntoTheNewYear) {
    std::string order;
    // A hundred laps of five ids make 500 levels, more than the 300 that thirty runs of ten ask
    // for.
    for (int lap = 0; lap < 100; ++lap) {
        order += "7,8,7,6,1,";
    }
    Configure("remote_config.json", {{"LevelOrder", order}, {"MemoryDoubleCount", "3,6"}});
    // The notice of a finished room waits over whichever screen comes next, so its button counts in any state.
    std::vector<std::string> unseen{"CardGameRoom: home",
                                    "CardGameRoom: CardRound/Shuffle",
                                    "FinishFail: Common/Retry",
                                    "FinishFail: Result/Skip",
                                    "Menu: Upgrade",
                                    ": NewRoom/Go",
                                    "Menu: page forward",
                                    "Menu: pack box",
                                    "PackSelectionGame: PackSelection/Accept",
                                    "PackSelectionGame: Common/NoThanks",
                                    "CardScratchGame: Scratch/Accept",
                                    "CardScratchGame: Common/NoThanks",
                                    "LeaderBoardTime: Leaderboard/Boost",
                                    "LeaderBoardTime: Common/NoThanks",
                                    "WheelOfFortune: Wheel/Spin",
                                    "WheelOfFortune: Wheel/EpicSpin",
                                    "CardTradeMiniGame: cancel",
                                    "CardTradeMiniGame: Trade/Shuffle",
                                    "CardTradeMiniGame: Trade/Force",
                                    "CardTradeMiniGame: Trade/TwoEpics",
                                    "CardTradeMiniGame: home",
                                    "CardMemoryGame: home",
                                    "MatchGame: home"};

    // The bot chooses at random, so it comes back every day until it has done all of that.
    constexpr int NewYearsEve = 364;
    // The day is also the seed, so the runs use 364 to 393 at most and stop early once nothing is
    // left unseen.
    for (int day = NewYearsEve; day < NewYearsEve + 30 && !unseen.empty(); ++day) {
        const Json report = Play(day, 10, {"--trace"});
        // The first run starts on an empty data folder and must not meet the wheel; each later one
        // must.
        EXPECT_EQ(report["states"].contains("WheelOfFortune"), day > NewYearsEve);
        // `output` holds only the last run, so moves are struck off after each one. They match as
        // plain substrings, which is why an entry that begins with a colon counts after any
        // state's name.
        std::erase_if(unseen, [this](const std::string& move) { return output.find(move) != std::string::npos; });
    }
    EXPECT_THAT(unseen, ::testing::IsEmpty());
}

TEST_F(Journey, SameSeedGivesTheSameRun) {
    const Json first = Play(3, 3, {"--monkey"});
    // Without this the second run would go on from the first one's save and could not match it.
    std::filesystem::remove_all(folder / "data");
    const Json second = Play(3, 3, {"--monkey"});
    for (const char* key : {"frames", "games", "states", "live_objects"}) {
        EXPECT_EQ(first[key], second[key]) << key;
    }
}

/// Every button pressed again while what its first press started plays out, and a locked home button pressed with it:
/// each result panel pays once what its arrow shows, and a locked home button never answers.
TEST_F(Journey, PressedAgainDuringEveryGainPaysOnceAndALockedHomeNeverAnswers) {
    std::string order;
    for (int lap = 0; lap < 20; ++lap) {
        order += "7,8,6,1,";
    }
    Configure("remote_config.json", {{"LevelOrder", order}});
    Play(3, 4, {"--trace", "--again", "3", "--again", "40", "--home-again"});

    int lockedPresses = 0;
    // Carried from line to line: a payment counts only while the last state announced is the
    // success panel.
    std::string state;
    std::optional<int> multiplier;
    // A panel that paid twice would show its coins twice.
    int panels = 0;
    int payments = 0;
    for (const std::string_view line : Engine::SplitText(output, '\n')) {
        if (const auto at = line.find(": comes"); at != std::string_view::npos) {
            // Takes the text between the last comma and space before the match and the match
            // itself: "x, Menu: comes" gives "Menu".
            state = line.substr(line.rfind(", ", at) + 2, at - line.rfind(", ", at) - 2);
            panels += state == "FinishSuccess" ? 1 : 0;
        }
        if (line.find("Home pressed while locked") != std::string_view::npos) {
            ++lockedPresses;
            EXPECT_NE(line.find("nothing answered"), std::string_view::npos) << line;
        }
        if (const auto at = line.find("The arrow stops at x"); at != std::string_view::npos) {
            multiplier = static_cast<int>(std::stof(std::string(line.substr(at + 20))));
        }
        const auto shown = line.find("Shown ");
        // With the arrow at x3 the line has to read "Shown 300 coins."; with no arrow since the
        // last payment, 100.
        if (shown != std::string_view::npos && line.ends_with(" coins.") && state == "FinishSuccess") {
            EXPECT_EQ(std::stoi(std::string(line.substr(shown + 6))), 100 * multiplier.value_or(1)) << line;
            // Cleared so that one stop of the arrow counts for one payment only.
            multiplier.reset();
            ++payments;
        }
    }
    // Keeps the next check from passing on zero payments for zero panels.
    EXPECT_GT(panels, 0) << output;
    EXPECT_EQ(payments, panels) << output;
    EXPECT_GT(lockedPresses, 0) << output;
}

/// The copies that `--mark-at` keeps go only into a folder of their own, new or empty: without one, or with one that
/// holds something, the bot refuses to start and touches nothing.
TEST_F(Journey, KeepsItsCopiesOnlyInAFolderOfItsOwn) {
    const Engine::Path kept = folder / "kept";
    // "1" is also the name that the first copy gets, so the file put here stands right where a
    // copy would land.
    std::filesystem::create_directories(kept / "1");
    Engine::FileSystem::Replace(kept / "1" / "mine.txt", "the player's own");
    Engine::FileSystem::Replace(folder / "a file", "");
    const Arguments refused[] = {
        {"--mark-at", "Menu"},
        {"--marks-dir", folder / "marks"},
        {"--mark-at", "Menu", "--marks-dir", kept},
        {"--mark-at", "Menu", "--marks-dir", folder / "a file"},
    };
    for (const Arguments& marking : refused) {
        SCOPED_TRACE(testing::PrintToString(marking));
        // Started without `Play`, which looks for a report that a refusing bot has no run to make.
        Testing::Program bot(Command(1, 1, marking));
        EXPECT_NE(bot.Wait(), 0) << bot.Output();
        EXPECT_THAT(bot.Output(), testing::HasSubstr("--marks-dir"));
        EXPECT_FALSE(std::filesystem::exists(folder / "data"));
        // Relative to the working directory, where a copy would go if a missing folder were taken
        // as an empty path.
        EXPECT_FALSE(std::filesystem::exists("1"));
    }
    EXPECT_EQ(Engine::FileSystem::Read(kept / "1" / "mine.txt"), "the player's own");

    // A folder of their own takes a copy at each mark, beside nothing else.
    Play(1, 1, {"--mark-at", " starts", "--marks-dir", folder / "marks"});
    EXPECT_TRUE(std::filesystem::exists(folder / "marks" / "1" / "settings.json"));
}

TEST_F(Journey, GoesOnAfterEveryKindOfInterstitial) {
    Configure("remote_config.json", {{"InterstitialCooldown", "0"},
                                     {"isInactiveInterEnabled", "1"},
                                     {"inactiveTimeThreshold", "3"},
                                     {"isInterAfterPauseEnabled", "1"},
                                     {"InternetConnectionCheckerActive", "1"}});
    Play(5, Length(4, 30), {"--monkey"});

    EXPECT_GE(Engine::ReadJsonFile(folder / "data" / "settings.json").value("InterstitialCount", 0), 4);
}

class Monkey : public Journey, public ::testing::WithParamInterface<int> {
public:
    // The end of the range is left out: seeds 1 and 2 usually, 1 to 20 in the long form. It is a
    // public member because `Length` is protected and the instantiation stands outside the class.
    static auto Seeds() { return ::testing::Range(1, 1 + Length(2, 20)); }
};

TEST_P(Monkey, CannotBreakTheGame) {
    Play(100 + GetParam(), Length(10, 30), {"--monkey"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, Monkey::Seeds());

class SuddenDeath : public Journey, public ::testing::WithParamInterface<const char*> {};

TEST_P(SuddenDeath, AlwaysLeavesASaveThatLoads) {
    Configure("storage.json", {{"saveMethod", GetParam()}});
    // A fixed seed, so the series of delays is the same at each run of the test.
    Engine::RandomGenerator random(1);
    int level = 1;
    for (int round = 0; round < Length(4, 50); ++round) {
        // Asks for far more levels than fit into the delay, so that the kill finds the bot still
        // playing.
        Program victim(Command(round, 1000, {"--monkey"}));
        // Unlike `LaunchAndEnd`, this waits for no quiet moment: the kill may come during startup
        // or in the middle of a store.
        std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(5, 1500)));
        victim.Signal(SIGKILL);
        ASSERT_EQ(victim.Wait(), 128 + SIGKILL) << victim.Output();

        // Asks for no levels, only for where the save would resume; `Play` also fails the test on
        // any unexpected error while loading.
        const int resumed = Play(round, 0)["first_level"];
        // Equal is fine, since a kill may come before another level is finished: 1, 4, 4, 6
        // passes, while 4 followed by 3 means lost progress.
        EXPECT_GE(resumed, level);
        level = resumed;
    }
}

INSTANTIATE_TEST_SUITE_P(SaveMethods, SuddenDeath, ::testing::Values("StoredSettings", "File"));

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores. The map goes from a configuration file's name to its whole content.
struct Variant {
    std::string name;
    std::map<std::string, Json> files;
};

/// Every remote value as the same text, but for the level order, whose ids are obeyed to the letter: one that does not
/// exist is an error.
Json AllRemoteValues(const std::string& text) {
    Json values;
    // Goes through the declared fields, so a newly added remote value is covered without a change
    // here.
    for (const Engine::Field& field : Engine::StaticFieldsOf<RemoteConfigs>()) {
        values[field.Name()] = text;
    }
    // Has to follow the loop, which would otherwise overwrite it.
    values["LevelOrder"] = "8,1,7,6";
    return values;
}

std::vector<Variant> Variants() {
    std::vector<Variant> variants{
        {"NoModules", {{"ProductionPackageInfo.json", {{"moduleInfos", Json::array()}}}}},
        {"NoNetwork", {{"endpoints.json", {{"reachability", "off"}}}}},
        {"FileSaves", {{"storage.json", {{"saveMethod", "File"}}}}},
        {"EveryRemoteSwitchOn", {{"remote_config.json", AllRemoteValues("1")}}},
        {"RemoteEmpty", {{"remote_config.json", AllRemoteValues("")}}},
        {"RemoteZero", {{"remote_config.json", AllRemoteValues("0")}}},
        {"RemoteNegative", {{"remote_config.json", AllRemoteValues("-2147483648")}}},
        {"RemoteHuge", {{"remote_config.json", AllRemoteValues("2147483647")}}},
        {"RemoteNotNumbers", {{"remote_config.json", AllRemoteValues("NaN")}}},
    };

    const Json shipped = Engine::ReadJsonFile(Engine::Path(Program::Built("config")) / "debug_switches.json");
    Json builtIn;
    for (const Engine::Field& field : Engine::StaticFieldsOf<DebugOptions>()) {
        // Options that the shipped file does not name get no variant and stay out of the built-in
        // set.
        if (shipped.contains(field.Name())) {
            // Read from the static field in the test's own process, not from the shipped file.
            builtIn[field.Name()] = *field.As<bool>();
            // One variant for each switch, whose file holds that switch alone: shipped as true, it
            // is written as false.
            variants.push_back(
                {"Flipped" + field.Name(), {{"debug_switches.json", {{field.Name(), !shipped[field.Name()]}}}}});
        }
    }
    variants.push_back({"BuiltInSwitches", {{"debug_switches.json", builtIn}}});
    return variants;
}

class Configured : public Journey, public ::testing::WithParamInterface<Variant> {};

TEST_P(Configured, PlaysThrough) {
    for (const auto& [file, values] : GetParam().files) {
        Configure(file, values);
    }
    // Permits rejections without demanding them. "EveryRemoteSwitchOn" does not begin with the
    // prefix, so a rejected value fails that variant.
    expectsRejections = GetParam().name.starts_with("Remote");
    // One seed for all variants, so that they differ only in their configuration.
    Play(7, Length(6, 30));
}

INSTANTIATE_TEST_SUITE_P(Variants, Configured, ::testing::ValuesIn(Variants()),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace Jestrum
