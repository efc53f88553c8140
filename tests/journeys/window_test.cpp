#include "engine/platform/file_system.h"
#include "engine/platform/json.h"
#include "journeys/journey.h"
#include "support/program.h"
#include "support/window_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <thread>

namespace Jestrum {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using Testing::Program;

/// The real program, in a window on a display of the test's own.
class RealProgram : public ::testing::Test {
protected:
    RealProgram() {
        for (const char* variable :
             {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_QUIT_ON_LAST_WINDOW_CLOSE"}) {
            unsetenv(variable);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    ~RealProgram() override {
        if (display) {
            display->Signal(SIGTERM);
            display->Wait();
        }
    }

    static bool Eventually(const std::function<bool()>& condition, std::chrono::seconds limit = 60s) {
        // The condition is not asked again once the deadline has passed: a condition that taps taps no more.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    /// Exactly as large as the window, so that the pointer's coordinates are the window's.
    void StartDisplay() {
        display.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-nolisten",
                                                 "tcp", "-noreset"});

        // The number has a line to itself. Complaints about the numbers that other servers hold may come before it.
        const std::regex numberLine("(?:^|\n)([0-9]+)\n");
        std::string output;
        std::smatch found;
        ASSERT_TRUE(Eventually([&] {
            output = display->Output();
            return std::regex_search(output, found, numberLine);
        })) << output;
        setenv("DISPLAY", (":" + found.str(1)).c_str(), 1);
    }

    std::vector<std::string> Game(const std::vector<std::string>& options = {}) const {
        std::vector<std::string> command{Program::Built("jestrum"), "--data-dir", folder / "data", "--window",
                                         "540x960"};
        command.insert(command.end(), options.begin(), options.end());
        return command;
    }

    static void Click(int x, int y) {
        Program({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}).Wait();
    }

    /// The game's window, once it is there.
    static unsigned long AwaitWindow() {
        unsigned long window = 0;
        EXPECT_TRUE(Eventually([&] {
            Program search({"xdotool", "search", "--name", "Jestrum"});
            if (search.Wait() != 0) {
                return false;
            }
            window = std::stoul(search.Output());
            return true;
        }));
        return window;
    }

    /// Lines of a stand-in's record of the outside service that hold `words`: they tell how far the game has come.
    int Told(const std::string& service, const std::string& words) const {
        const std::string record = Stored("services/" + service + ".jsonl");
        int count = 0;
        for (std::size_t at = record.find(words); at != std::string::npos; at = record.find(words, at + 1)) {
            ++count;
        }
        return count;
    }

    /// Each launch starts the analytics service's stand-in once, after the save has been read.
    int Launches() const { return Told("gameanalytics", R"("call":"Initialize")"); }
    int LevelsStarted() const { return Told("firebase", R"("LevelStatus":"Start")"); }
    int LevelsWon() const { return Told("firebase", R"("LevelStatus":"Success")"); }

    static void ExpectRefusal(const std::vector<std::string>& command, const std::string& message) {
        Program game(command);
        const int exitCode = game.Wait();
        EXPECT_TRUE(exitCode > 0 && exitCode < 128) << exitCode;
        EXPECT_THAT(game.Output(), HasSubstr(message));
    }

    /// What the game has stored in the file. A store renames the file to its last good copy and the new text into its
    /// place, so a read that falls between the two finds it missing for that instant, and is made again.
    std::string Stored(const std::string& file) const {
        std::optional<std::string> stored = Engine::FileSystem::Read(folder / "data" / file);
        for (int again = 0; !stored && again < 5; ++again) {
            std::this_thread::sleep_for(20ms);
            stored = Engine::FileSystem::Read(folder / "data" / file);
        }
        return stored.value_or("");
    }

    Testing::TempFolder folder;
    std::optional<Program> display;
};

TEST_F(RealProgram, SaysWhyItCannotStart) {
    ExpectRefusal(Game(), "no display");
    ExpectRefusal(Game({"--colour"}), "Usage:");
    ExpectRefusal({Program::Built("jestrum"), "--window", "big"}, "expected WxH");

    Engine::FileSystem::Replace(folder / "file", "");
    ExpectRefusal({Program::Built("jestrum"), "--data-dir", folder / "file" / "data"}, (folder / "file").string());

    StartDisplay();
    Engine::FileSystem::Replace(folder / "broken" / "storage.json", "{");
    ExpectRefusal(Game({"--config", folder / "broken"}), "storage.json");
    Engine::FileSystem::Replace(folder / "mistyped" / "debug_switches.json", R"({"IsStoreOpen": 3})");
    ExpectRefusal(Game({"--config", folder / "mistyped"}), "IsStoreOpen");
}

TEST_F(RealProgram, FirstLevelIsPlayedWithTheMouseAndSurvivesATermination) {
    StartDisplay();
    // Without a sound device the game is silent, and otherwise the same; it says so once, and quietly.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no-such-card", 1);
    Program game(Game());
    ASSERT_TRUE(Eventually([this] { return Stored("settings.json").find("GlobalSaveData") != std::string::npos; }));
    ExpectRefusal(Game(), "already running");

    // The play button, the middle card of the hand, and the result panel's buttons, until the first pack turns up.
    const auto hasReachedThePacks = [this] {
        for (const int y : {815, 690, 760}) {
            Click(270, y);
        }
        return Stored("services/gameanalytics.jsonl").find("Complete") != std::string::npos;
    };
    EXPECT_TRUE(Eventually(hasReachedThePacks, 400s)) << game.Output();

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_THAT(game.Output(), Not(HasSubstr("error:")));
    EXPECT_THAT(game.Output(), HasSubstr("playing silently"));
    EXPECT_THAT(game.Output(), Not(HasSubstr("ALSA lib")));
    EXPECT_THAT(Stored("settings.json"), HasSubstr(R"(\"_level\":2)"));
}

/// The player's copies of all cards together, and the balance, as the save holds them.
std::pair<int, int> CardsAndCoins(const std::string& settings) {
    const std::string save = Engine::Json::parse(settings)["GlobalSaveData"].get<std::string>();
    int cards = 0;
    const std::regex copies(R"("count":(\d+))");
    for (auto found = std::sregex_iterator(save.begin(), save.end(), copies); found != std::sregex_iterator();
         ++found) {
        cards += std::stoi(found->str(1));
    }
    std::smatch coins;
    std::regex_search(save, coins, std::regex(R"("moneyAmount":(\d+))"));
    return {cards, std::stoi(coins.str(1))};
}

/// The cards that the save holds as paid and not yet seen.
int UnshownCards(const std::string& settings) {
    const std::string save = Engine::Json::parse(settings)["GlobalSaveData"].get<std::string>();
    std::smatch found;
    if (!std::regex_search(save, found, std::regex(R"("Unshown":\{"cards":\[([^\]]*)\])"))) {
        return -1;
    }
    const std::string ids = found.str(1);
    return ids.empty() ? 0 : static_cast<int>(std::ranges::count(ids, ',')) + 1;
}

/// A number of the player's progress, as the save holds it; -1 before there is a save.
int StoredField(const std::string& settings, const std::string& field) {
    if (settings.find("GlobalSaveData") == std::string::npos) {
        return -1;
    }
    const std::string save = Engine::Json::parse(settings)["GlobalSaveData"].get<std::string>();
    std::smatch found;
    return std::regex_search(save, found, std::regex("\"" + field + "\":(-?\\d+)")) ? std::stoi(found.str(1)) : -1;
}

TEST_F(RealProgram, AWonLevelReachesTheDiskWithItsCoinsAndItsStepAndAKillThenLosesNoneOfThem) {
    StartDisplay();
    Program game(Game());
    ASSERT_TRUE(Eventually([this] { return StoredField(Stored("settings.json"), "_level") == 1; }));

    // The play button and the middle card of the hand, until the save first shows the level won.
    std::string won;
    const auto hasWon = [&] {
        for (const int y : {815, 690}) {
            Click(270, y);
            won = Stored("settings.json");
            if (StoredField(won, "_level") == 2) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(Eventually(hasWon, 300s)) << game.Output();
    StopWhereNothingIsStored(game, folder / "data");
    game.Signal(SIGKILL);
    game.Wait();
    // The write that first holds the won level holds what it earns.
    EXPECT_EQ(StoredField(won, "moneyAmount"), 100);
    EXPECT_EQ(StoredField(won, "CurrentStep"), 1);

    // Launched again, and quit: the level has paid once.
    for (const int signal : {SIGKILL, SIGTERM}) {
        const int launchesBefore = Launches();
        Program again(Game());
        // The save is read and the room is on the screen.
        ASSERT_TRUE(Eventually([&] { return Launches() > launchesBefore; })) << again.Output();
        ASSERT_TRUE(Eventually([] { return Testing::IsWindowShown(AwaitWindow()); })) << again.Output();
        if (signal == SIGKILL) {
            StopWhereNothingIsStored(again, folder / "data");
        }
        again.Signal(signal);
        again.Wait();
        const std::string settings = Stored("settings.json");
        EXPECT_EQ(StoredField(settings, "_level"), 2) << signal;
        EXPECT_EQ(StoredField(settings, "moneyAmount"), 100) << signal;
        EXPECT_EQ(StoredField(settings, "CurrentStep"), 1) << signal;
    }
}

TEST_F(RealProgram, AScratchLevelIsPaidAsItIsMadeAndAKillThenLosesNothing) {
    StartDisplay();
    {
        Program first(Game());
        ASSERT_TRUE(Eventually([this] { return StoredField(Stored("settings.json"), "_level") == 1; }));
        first.Signal(SIGTERM);
        ASSERT_EQ(first.Wait(), 0);
    }
    // The first pack of the meter needs one step; let it lead to a scratch level.
    Engine::Json settings = Engine::Json::parse(Stored("settings.json"));
    const std::string save = settings["GlobalSaveData"].get<std::string>();
    settings["GlobalSaveData"] =
        std::regex_replace(save, std::regex(R"("CurrentBonusLevelType":[^,}]+)"), R"("CurrentBonusLevelType":Scratch)");
    Engine::FileSystem::Replace(folder / "data" / "settings.json", settings.dump());
    const auto [cardsBefore, coinsBefore] = CardsAndCoins(Stored("settings.json"));

    // The play button, the middle card of the hand and the result panel's button, until the scratch level is made. The
    // won level pays what the player chose on its panel; the last save before the scratch level holds it.
    Program game(Game());
    std::string before;
    std::string made;
    const auto isMade = [&] {
        for (const int y : {815, 690, 760}) {
            Click(270, y);
            const std::string now = Stored("settings.json");
            const int level = StoredField(now, "_level");
            (level == 3 ? made : before) = now;
            if (level == 3) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(Eventually(isMade, 300s)) << game.Output();
    StopWhereNothingIsStored(game, folder / "data");
    game.Signal(SIGKILL);
    game.Wait();
    // The scratch level has reported its start, and no end.
    const int levelsStarted = LevelsStarted();
    const int levelsWon = LevelsWon();
    ASSERT_EQ(StoredField(before, "_level"), 2);
    ASSERT_EQ(StoredField(before, "CurrentStep"), 1) << "the full meter";
    // The write that first holds the scratch level holds its three cards and its coins, and the meter spent.
    const auto [cardsWon, coinsWon] = CardsAndCoins(before);
    EXPECT_EQ(CardsAndCoins(made), std::pair(cardsWon + 3, coinsWon + 100));
    EXPECT_EQ(StoredField(made, "CurrentStep"), 0);
    EXPECT_EQ(StoredField(made, "CurrentPackIndex"), 1);
    EXPECT_THAT(made, HasSubstr(R"(\"LastGameType\":CardScratchGame)"));
    EXPECT_GT(coinsWon, coinsBefore);

    EXPECT_EQ(UnshownCards(made), 3) << "the faces are still to be seen";

    // Ended as it launches, the game keeps the faces to show; the launch after shows them, and nothing comes twice.
    for (const int signal : {SIGKILL, SIGTERM}) {
        const int launchesBefore = Launches();
        Program again(Game());
        ASSERT_TRUE(Eventually([&] { return Launches() > launchesBefore; })) << again.Output();
        if (signal == SIGKILL) {
            StopWhereNothingIsStored(again, folder / "data");
        }
        again.Signal(signal);
        again.Wait();
        EXPECT_EQ(CardsAndCoins(Stored("settings.json")), CardsAndCoins(made)) << signal;
        EXPECT_EQ(StoredField(Stored("settings.json"), "_level"), 3) << signal;
        EXPECT_EQ(UnshownCards(Stored("settings.json")), 3) << signal;
        // A launch ended this early may or may not have got as far as reporting the level's end; never twice.
        EXPECT_LE(LevelsWon(), levelsWon + 1) << signal;
        EXPECT_EQ(LevelsStarted(), levelsStarted) << signal;
    }
    Program shown(Game());
    ASSERT_TRUE(Eventually([this] { return UnshownCards(Stored("settings.json")) == 0; })) << shown.Output();
    shown.Signal(SIGTERM);
    ASSERT_EQ(shown.Wait(), 0);
    EXPECT_EQ(CardsAndCoins(Stored("settings.json")), CardsAndCoins(made));
    EXPECT_EQ(StoredField(Stored("settings.json"), "_level"), 3);
    // By the launch that runs on at the latest, its end has been reported once, and no level has started again.
    EXPECT_EQ(LevelsWon(), levelsWon + 1);
    EXPECT_EQ(LevelsStarted(), levelsStarted);
}

TEST_F(RealProgram, APackThatWaitsToBeTornWhenTheGameEndsIsThePlayersAfterwards) {
    // A save from a few levels in, where the store is open, with 450 coins.
    Engine::FileSystem::Replace(folder / "config" / "debug_switches.json",
                                R"({"IsStoreOpen": true, "IsWheelOpen": false})");
    Program bot({Program::Built("playtest"), "--seed", "3", "--levels", "5", "--data-dir", folder / "data", "--config",
                 folder / "config"});
    ASSERT_EQ(bot.Wait(), 0) << bot.Output();
    Engine::Json settings = Engine::Json::parse(Stored("settings.json"));
    const std::string save = settings["GlobalSaveData"].get<std::string>();
    settings["GlobalSaveData"] = std::regex_replace(save, std::regex(R"("moneyAmount":\d+)"), R"("moneyAmount":450)");
    Engine::FileSystem::Replace(folder / "data" / "settings.json", settings.dump());
    const auto [cardsBefore, coinsBefore] = CardsAndCoins(Stored("settings.json"));
    ASSERT_EQ(coinsBefore, 450);
    const int packSize = Engine::ReadJsonFile(Engine::Path(Program::Built("content")) / "Packs" /
                                              "contents.json")["Common"]["commonCardCount"];

    StartDisplay();
    const int launchesBefore = Launches();
    Program game(Game({"--config", folder / "config"}));
    // The store button, once the room is up, then the common pack's: the save holds the payment and the pack's cards
    // together at once. Nothing outside the program sees the camera come to the store, so the pack is pressed after
    // the store button until the payment is stored, and the store button again if it was not heard.
    ASSERT_TRUE(Eventually([&] { return Launches() > launchesBefore; })) << game.Output();
    const auto hasPaid = [this] { return CardsAndCoins(Stored("settings.json")).second == 250; };
    const auto hasBought = [&] {
        Click(470, 815);
        return Eventually(
            [&] {
                Click(150, 455);
                return hasPaid();
            },
            5s);
    };
    ASSERT_TRUE(Eventually(hasBought, 90s)) << game.Output();
    EXPECT_EQ(CardsAndCoins(Stored("settings.json")).first, cardsBefore + packSize);
    // It rises, flies to the middle and waits there to be torn: the game ends on the way, at no moment of its own.
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_THAT(game.Output(), Not(HasSubstr("error:")));

    EXPECT_EQ(CardsAndCoins(Stored("settings.json")), std::pair(cardsBefore + packSize, 250));
    // Once more, without a pack: nothing comes twice.
    Program again(Game({"--config", folder / "config"}));
    ASSERT_TRUE(Eventually([&] { return Launches() > launchesBefore + 1; })) << again.Output();
    again.Signal(SIGTERM);
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(CardsAndCoins(Stored("settings.json")), std::pair(cardsBefore + packSize, 250));
}

TEST_F(RealProgram, AWindowClosedFromOutsideQuitsInOrder) {
    StartDisplay();
    if (!Testing::CanCountFrames()) {
        GTEST_SKIP() << "the display cannot tell when a window is drawn into";
    }
    // A window manager's close button asks; another program may also destroy the window outright. The close is heard
    // from the window itself, also where the platform does not turn the last window's close into a quit.
    struct Close {
        const char* name;
        bool isDestroyed;
        const char* isQuitOnLastClose;
    };
    for (const auto& [name, isDestroyed, isQuitOnLastClose] :
         {Close{"asked to close", false, "1"}, Close{"asked to close, no quit follows", false, "0"},
          Close{"destroyed", true, "1"}}) {
        SCOPED_TRACE(name);
        setenv("SDL_QUIT_ON_LAST_WINDOW_CLOSE", isQuitOnLastClose, 1);
        std::filesystem::remove_all(folder / "data");
        Program game(Game());
        // The leave time is kept once the services have taken their remote values, which the first session's
        // experiment mark on the disk shows; a close before then leaves none.
        ASSERT_TRUE(Eventually([this] {
            const std::string stored = Stored("settings.json");
            return stored.find("GlobalSaveData") != std::string::npos &&
                   stored.find("MarketingSDK_LastExperimentID") != std::string::npos;
        }));
        ASSERT_THAT(Stored("settings.json"), Not(HasSubstr("GameLeaveTime")));

        Program search({"xdotool", "search", "--name", "Jestrum"});
        ASSERT_EQ(search.Wait(), 0);
        const unsigned long window = std::stoul(search.Output());
        // The frames that the screen's checks wait for are the game's own: none come while it is stopped, and they
        // come again once it goes on.
        game.Signal(SIGSTOP);
        // What it sent before it stopped may still be drawn.
        Testing::AwaitFrames(window, 1, 500ms);
        EXPECT_FALSE(Testing::AwaitFrames(window, 1, 2s)) << "a frame counted that the game did not draw";
        game.Signal(SIGCONT);
        EXPECT_TRUE(Testing::AwaitFrames(window, 2));
        if (isDestroyed) {
            EXPECT_EQ(Program({"xdotool", "windowclose", std::to_string(window)}).Wait(), 0);
        } else {
            ASSERT_TRUE(Testing::AskWindowToClose(window));
        }
        const bool isGone = Eventually([&] { return !Testing::IsWindowShown(window); });
        EXPECT_TRUE(isGone) << "the close was not heard";
        if (!isGone) {
            game.Signal(SIGTERM);
        }

        EXPECT_EQ(game.Wait(), 0);
        EXPECT_THAT(game.Output(), Not(HasSubstr("X Error")));
        EXPECT_THAT(game.Output(), Not(HasSubstr("error:")));
        // The quit's pause stores when the player left.
        EXPECT_THAT(Stored("settings.json"), HasSubstr("GameLeaveTime"));
    }
}

/// What the player does before closing the window, step by step.
enum class Reach {
    /// The wheel turning after its spin button.
    WheelSpinning,
    /// The daily wheel's prize paid, coins or cards.
    WheelPrize,
    /// Then the epic wheel, offered behind an ad.
    EpicOffer,
    /// The level won, and its result on the screen.
    LevelResult,
    /// Then its coins taken, and the bonus level that the full meter opens made.
    BonusLevel,
    /// Then three scratch cards picked, and the first scratched by a finger that is still down at the close.
    Scratching,
    /// Then a bonus pack picked, torn open and its cards shown one by one, until the panel that names them won.
    CardsWon,
};

/// Where the player may close the window: on a fresh save or on one a level in, with what the player did since.
struct ClosingPlace {
    const char* name;
    bool isALevelIn;
    bool isWheelDue;
    /// Presses the play button and waits for this level, or for the next of the shipped order, to start.
    std::optional<int> levelId;
    std::vector<Reach> steps;
    /// The bonus level that the first pack's meter opens after the first level won.
    const char* bonusLevel = nullptr;
};

/// The themed pieces, as the screen shows them: rewarded buttons are yellow, the play and the free spin buttons green,
/// the ribbon over cards won red.
bool IsYellow(const std::optional<std::array<int, 3>>& colour) {
    return colour && (*colour)[0] > 240 && (*colour)[1] > 160 && (*colour)[1] < 225 && (*colour)[2] < 110;
}

bool IsGreen(const std::optional<std::array<int, 3>>& colour) {
    return colour && (*colour)[0] < 130 && (*colour)[1] > 190 && (*colour)[2] < 140;
}

bool IsRed(const std::optional<std::array<int, 3>>& colour) {
    return colour && (*colour)[0] > 200 && (*colour)[1] < 130 && (*colour)[2] < 140;
}

bool IsPaper(const std::optional<std::array<int, 3>>& colour) {
    return colour && (*colour)[0] > 245 && (*colour)[1] > 235 && (*colour)[1] < 252 && (*colour)[2] > 215 &&
           (*colour)[2] < 240;
}

/// A colour of the art, give or take its shading.
template <int Red, int Green, int Blue>
bool Is(const std::optional<std::array<int, 3>>& colour) {
    constexpr int Shading = 30;
    return colour && std::abs((*colour)[0] - Red) <= Shading && std::abs((*colour)[1] - Green) <= Shading &&
           std::abs((*colour)[2] - Blue) <= Shading;
}

/// Whether two grabs of a pixel show clearly different colours.
bool IsUnlike(const std::optional<std::array<int, 3>>& one, const std::optional<std::array<int, 3>>& other) {
    constexpr int Clearly = 60;
    return one && other &&
           std::abs((*one)[0] - (*other)[0]) + std::abs((*one)[1] - (*other)[1]) + std::abs((*one)[2] - (*other)[2]) >
               Clearly;
}

/// A pixel of the window and the themed colour that it shows.
struct Sight {
    int x;
    int y;
    bool (*isShown)(const std::optional<std::array<int, 3>>&);
};

/// Whether the window shows every sight, in two grabs a moment of the game apart: a camera passing by or a card
/// flying over the place shows it in a few frames only. The moment is counted in frames that the game draws, so a
/// game slowed down is given as many as one at full speed.
bool Shows(unsigned long window, const std::vector<Sight>& sights) {
    // A fifth of a second at sixty frames a second.
    constexpr int Moment = 12;
    const auto showsNow = [&] {
        return std::ranges::all_of(
            sights, [&](const Sight& sight) { return sight.isShown(Testing::ColourAt(window, sight.x, sight.y)); });
    };
    return showsNow() && Testing::AwaitFrames(window, Moment) && showsNow();
}

/// What a level's game shows once its board is up, in colours of its own at places that no room piece or card holds
/// then: the question on its paper card in a card round; the green deal and the red quit button of a trade; the
/// yellow and the blue face among the match's moods; the yellow face and the purple of a memory card's back.
std::vector<Sight> BoardOf(int levelId) {
    constexpr int Match = 6;
    constexpr int Trade = 7;
    constexpr int Memory = 8;
    switch (levelId) {
    case Match: return {{420, 516, IsYellow}, {430, 740, Is<111, 168, 255>}};
    case Trade: return {{432, 788, IsGreen}, {100, 790, IsRed}};
    case Memory: return {{108, 480, IsYellow}, {60, 450, Is<120, 88, 248>}};
    default: return {{220, 600, IsPaper}, {300, 630, IsPaper}};
    }
}

/// A level's result: the yellow button that multiplies the reward behind an ad, under the green banner's two ends.
std::vector<Sight> TheResult() {
    return {{150, 760, IsYellow}, {100, 170, IsGreen}, {440, 170, IsGreen}};
}

/// Whether the daily wheel turns: the red banner of its title, at both ends, and its purple hub stand where they are
/// while the colours around the hub change between two grabs.
bool IsWheelTurning(unsigned long window) {
    const std::vector<Sight> standing{{105, 120, IsRed}, {435, 120, IsRed}, {245, 455, Is<108, 75, 244>}};
    const auto ring = [&] {
        constexpr int Places = 8;
        constexpr double Radius = 150.0;
        std::vector<std::optional<std::array<int, 3>>> colours;
        for (int place = 0; place < Places; ++place) {
            const double angle = 2.0 * std::numbers::pi * place / Places;
            colours.push_back(Testing::ColourAt(window, 270 + static_cast<int>(Radius * std::cos(angle)),
                                                455 + static_cast<int>(Radius * std::sin(angle))));
        }
        return colours;
    };
    const auto before = ring();
    if (!Shows(window, standing)) {
        return false;
    }
    const auto after = ring();
    int changed = 0;
    for (std::size_t place = 0; place < before.size(); ++place) {
        changed += IsUnlike(before[place], after[place]) ? 1 : 0;
    }
    constexpr int Turned = 3;
    return changed >= Turned;
}

/// A stored setting's text; empty when there is none.
std::string StoredText(const std::string& settings, const std::string& key) {
    if (settings.empty()) {
        return "";
    }
    const Engine::Json values = Engine::Json::parse(settings);
    return values.contains(key) ? values[key].get<std::string>() : "";
}

/// The stored settings of a new player, whose first pack needs one level won, with that pack leading to `bonusLevel`.
std::string WithBonusLevel(const std::string& settings, const std::string& bonusLevel) {
    Engine::Json values = Engine::Json::parse(settings);
    std::string save = values["GlobalSaveData"].get<std::string>();
    save = std::regex_replace(save, std::regex(R"("CurrentBonusLevelType":[^,}]+)"),
                              R"("CurrentBonusLevelType":)" + bonusLevel);
    values["GlobalSaveData"] = save;
    return values.dump();
}

/// The game type that the save names as played last.
std::string LastGame(const std::string& settings) {
    if (settings.find("GlobalSaveData") == std::string::npos) {
        return "";
    }
    const std::string save = Engine::Json::parse(settings)["GlobalSaveData"].get<std::string>();
    std::smatch found;
    return std::regex_search(save, found, std::regex(R"("LastGameType":([A-Za-z]+))")) ? found.str(1) : "";
}

TEST_F(RealProgram, TheWindowClosesInEveryPanelAndGameAndTheQuitStoresInOrder) {
    using enum Reach;
    constexpr int NextLevel = 0;
    const ClosingPlace places[] = {
        {"the fresh room", false, false, std::nullopt},
        {"a card round", false, false, NextLevel},
        {"the room after a level", true, false, std::nullopt},
        {"the wheel as it spins", true, true, std::nullopt, {WheelSpinning}},
        {"the wheel's prize", true, true, std::nullopt, {WheelSpinning, WheelPrize}},
        {"the epic wheel's offer", true, true, std::nullopt, {WheelSpinning, WheelPrize, EpicOffer}},
        {"a trade", true, false, 7},
        {"the match board", true, false, 6},
        {"the memory board", true, false, 8},
        {"a level's result", false, false, NextLevel, {LevelResult}},
        {"the scratch", false, false, NextLevel, {LevelResult, BonusLevel, Scratching}, "Scratch"},
        {"the bonus packs", false, false, NextLevel, {LevelResult, BonusLevel}, "PackOpen"},
        {"the cards won", false, false, NextLevel, {LevelResult, BonusLevel, CardsWon}, "PackOpen"},
    };
    const auto botData = folder / "bot";
    Program bot({Program::Built("playtest"), "--seed", "3", "--levels", "1", "--data-dir", botData});
    ASSERT_EQ(bot.Wait(), 0) << bot.Output();
    StartDisplay();
    if (!Testing::CanCountFrames()) {
        GTEST_SKIP() << "the display cannot tell when a window is drawn into, which the screen's checks wait for";
    }

    for (const ClosingPlace& place : places) {
        SCOPED_TRACE(place.name);
        const auto config = folder / "config" / place.name;
        Engine::FileSystem::Replace(config / "debug_switches.json",
                                    fmt::format(R"({{"IsWheelOpen": {}}})", place.isWheelDue));
        if (place.levelId.value_or(NextLevel) != NextLevel) {
            std::string order;
            for (int position = 0; position < 30; ++position) {
                order += fmt::format("{},", *place.levelId);
            }
            Engine::FileSystem::Replace(config / "remote_config.json", fmt::format(R"({{"LevelOrder": "{}"}})", order));
        }
        std::filesystem::remove_all(folder / "data");
        if (place.isALevelIn) {
            std::filesystem::copy(botData, folder / "data", std::filesystem::copy_options::recursive);
            std::filesystem::remove(folder / "data" / ".lock");
        }
        if (place.bonusLevel != nullptr) {
            // The first level, which every player wins, is played on a save of a launch before it.
            Program first(Game({"--config", config}));
            ASSERT_TRUE(Eventually([this] { return StoredField(Stored("settings.json"), "_level") == 1; }));
            first.Signal(SIGTERM);
            ASSERT_EQ(first.Wait(), 0);
            Engine::FileSystem::Replace(folder / "data" / "settings.json",
                                        WithBonusLevel(Stored("settings.json"), place.bonusLevel));
        }
        const std::string leftBefore = StoredText(Stored("settings.json"), "GameLeaveTime");

        const int launchesBefore = Launches();
        const int levelsBefore = LevelsStarted();
        const int levelsWonBefore = Told("firebase", R"("LevelStatus":"Success")");
        Program game(Game({"--config", config}));
        const unsigned long window = AwaitWindow();
        ASSERT_TRUE(Eventually([&] {
            return Launches() > launchesBefore && Stored("settings.json").find("GlobalSaveData") != std::string::npos;
        })) << game.Output();
        const auto [cardsBefore, coinsBefore] = CardsAndCoins(Stored("settings.json"));
        if (!place.isWheelDue) {
            // The room, with its play button, once the loading is over.
            ASSERT_TRUE(Eventually([&] { return IsGreen(Testing::ColourAt(window, 150, 815)); })) << "the room";
        }
        if (place.levelId) {
            ASSERT_TRUE(Eventually([&] {
                Click(270, 815);
                return LevelsStarted() > levelsBefore;
            })) << game.Output();
        }

        if (place.levelId && place.steps.empty()) {
            ASSERT_TRUE(Eventually([&] { return Shows(window, BoardOf(*place.levelId)); })) << "the game on the screen";
        }

        // Each step presses what the player would until the game shows that it has come so far.
        const auto reaches = [&](Reach step) { return std::ranges::find(place.steps, step) != place.steps.end(); };
        const auto spinButton = [&] { return Testing::ColourAt(window, 150, 760); };
        if (reaches(WheelSpinning)) {
            ASSERT_TRUE(Eventually([&] { return IsGreen(spinButton()); })) << "the spin offered";
            // The spin button is tapped only while it is offered: a tap after it would be heard by what the spin shows.
            ASSERT_TRUE(Eventually([&] {
                if (IsGreen(spinButton())) {
                    Click(270, 760);
                    return false;
                }
                return IsWheelTurning(window);
            })) << "the wheel spinning";
        }
        if (reaches(WheelPrize)) {
            ASSERT_TRUE(Eventually([&] {
                return CardsAndCoins(Stored("settings.json")) != std::pair(cardsBefore, coinsBefore);
            })) << "the prize paid";
        }
        if (reaches(EpicOffer)) {
            ASSERT_TRUE(Eventually([&] { return IsYellow(spinButton()); })) << "the epic spin offered";
        }
        if (reaches(LevelResult)) {
            // The middle card of the hand, round after round.
            ASSERT_TRUE(Eventually(
                [&] {
                    Click(270, 690);
                    return Told("firebase", R"("LevelStatus":"Success")") > levelsWonBefore;
                },
                300s))
                << game.Output();
            // The reward multiplied behind an ad.
            ASSERT_TRUE(Eventually([&] { return Shows(window, TheResult()); })) << "the result";
        }
        if (reaches(BonusLevel)) {
            const std::string bonusGame =
                std::string_view(place.bonusLevel) == "Scratch" ? "CardScratchGame" : "PackSelectionGame";
            // The plain reward, pressed only while the result shows: a tap on the packs' booth picks a pack.
            ASSERT_TRUE(Eventually([&] {
                if (Shows(window, TheResult())) {
                    Click(270, 830);
                }
                return LastGame(Stored("settings.json")) == bonusGame;
            })) << "the bonus level made";
        }
        if (reaches(BonusLevel) && std::string_view(place.bonusLevel) == "PackOpen") {
            // The booth's red banner under its yellow rim, at both ends.
            ASSERT_TRUE(Eventually([&] {
                return std::ranges::all_of(std::array{100, 440}, [&](int x) {
                    return IsYellow(Testing::ColourAt(window, x, 630)) && IsRed(Testing::ColourAt(window, x, 670));
                });
            })) << "the bonus packs";
        }
        if (reaches(Scratching)) {
            // The three picks send the cards to the front, the first one on top: each jester's purple badge shows
            // there.
            const auto isAtTheFront = [&] {
                return Shows(
                    window, {{235, 330, Is<108, 75, 244>}, {105, 680, Is<108, 75, 244>}, {365, 680, Is<108, 75, 244>}});
            };
            const auto isChecked = [&](int checkX) {
                return [&window, checkX] { return IsGreen(Testing::ColourAt(window, checkX, 531)); };
            };
            // A tap on a covered card before the board is up does nothing, and one on a picked card puts it back: tap
            // a card only while it is not picked, and give a slow game a while to show the pick before tapping again.
            const std::pair<int, std::function<bool()>> picks[] = {
                {130, isChecked(166)}, {270, isChecked(311)}, {410, isAtTheFront}};
            for (const auto& [x, isPicked] : picks) {
                ASSERT_TRUE(Eventually([&] {
                    if (isPicked()) {
                        return true;
                    }
                    Click(x, 610);
                    return Eventually(isPicked, 10s);
                })) << "the scratch card at "
                    << x << " picked";
            }

            // The finger held down on the top card and brushed to and fro along its foot, below the hand that shows
            // how, until the cover gives way there.
            const std::array along{200, 240, 280, 320};
            std::vector<std::optional<std::array<int, 3>>> cover;
            for (const int x : along) {
                cover.push_back(Testing::ColourAt(window, x, 445));
            }
            Program({"xdotool", "mousemove", "180", "445", "mousedown", "1"}).Wait();
            const bool isScratched = Eventually(
                [&] {
                    std::vector<std::string> brush{"xdotool"};
                    for (const int x : {180, 220, 260, 300, 340, 300, 260, 220, 180}) {
                        brush.insert(brush.end(), {"mousemove", std::to_string(x), "445", "sleep", "0.05"});
                    }
                    Program(brush).Wait();
                    int uncovered = 0;
                    for (std::size_t at = 0; at < along.size(); ++at) {
                        uncovered += IsUnlike(cover[at], Testing::ColourAt(window, along[at], 445)) ? 1 : 0;
                    }
                    return uncovered >= 2;
                },
                30s);
            if (!isScratched) {
                Program({"xdotool", "mouseup", "1"}).Wait();
            }
            ASSERT_TRUE(isScratched) << "the top card being scratched";
        }
        if (reaches(CardsWon)) {
            // The middle pack, a swipe across it, and a tap for each card, until the red ribbon stands over them all,
            // its dark tails at both ends.
            ASSERT_TRUE(Eventually([&] {
                if (Shows(window, {{120, 200, IsRed},
                                   {420, 200, IsRed},
                                   {55, 225, Is<194, 47, 72>},
                                   {485, 225, Is<194, 47, 72>}})) {
                    return true;
                }
                Click(270, 480);
                Program({"xdotool", "mousemove", "60", "300", "mousedown", "1", "mousemove", "200", "300", "mousemove",
                         "340", "300", "mousemove", "480", "300", "mouseup", "1"})
                    .Wait();
                Click(270, 300);
                return false;
            })) << "the cards won";
        }

        const auto askedAt = std::chrono::steady_clock::now();
        ASSERT_TRUE(Testing::AskWindowToClose(window));
        // The window goes before the quit has ended, which stores when the player left.
        const bool isGone = Eventually([&] { return !Testing::IsWindowShown(window); });
        EXPECT_TRUE(isGone) << "the close was not heard";
        if (!isGone) {
            game.Signal(SIGTERM);
        }
        EXPECT_EQ(game.Wait(), 0);
        if (reaches(Scratching)) {
            Program({"xdotool", "mouseup", "1"}).Wait();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - askedAt).count();
        RecordProperty(place.name, fmt::format("{:.3f}", seconds));
        fmt::print("closed {} in {:.3f} s\n", place.name, seconds);
        EXPECT_THAT(game.Output(), Not(HasSubstr("X Error")));
        EXPECT_THAT(game.Output(), Not(HasSubstr("error:")));
        EXPECT_NE(StoredText(Stored("settings.json"), "GameLeaveTime"), leftBefore);
    }
}

/// A process's state and its parent's id, as `/proc` holds them; nothing once it has gone.
std::optional<std::pair<char, int>> StateOf(const std::filesystem::path& process) {
    // After the name in brackets, which may hold spaces: the state, then the parent.
    // A process may end while it is looked at: then it holds nothing.
    std::ifstream file(process / "stat");
    const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t nameEnds = stat.rfind(')');
    if (nameEnds == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(nameEnds + 1));
    char state = 0;
    int parentId = 0;
    fields >> state >> parentId;
    return std::pair(state, parentId);
}

/// Whether a process has ended, collected or not.
bool HasEnded(int process) {
    const auto state = StateOf(std::filesystem::path("/proc") / std::to_string(process));
    return !state || state->first == 'Z';
}

/// Whether a process that `parent` started has ended without `parent` collecting it.
bool HasADeadChild(int parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (!std::ranges::all_of(name, [](char letter) { return std::isdigit(letter) != 0; })) {
            continue; // No process.
        }
        if (const auto state = StateOf(entry.path()); state && *state == std::pair('Z', parent)) {
            return true;
        }
    }
    return false;
}

/// An opener of pages that stands in for the desktop's own: it ends as told, or there is none.
struct Opener {
    const char* name;
    std::optional<int> exitCode;
    bool isShown;
    /// Seconds that the browser it runs in its own place stays open before it ends with the exit code.
    int browserSeconds = 0;
};

TEST_F(RealProgram, APageThatNoBrowserShowsIsNamedToThePlayer) {
    const Opener openers[] = {{"an opener that shows it", 0, true},
                              {"an opener without a browser", 3, false},
                              {"no opener at all", std::nullopt, false},
                              {"an opener whose browser shows it, then fails", 4, true, 5}};
    StartDisplay();
    const std::string searchPath = getenv("PATH");
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        const auto programs = folder / "programs" / std::to_string(opener.exitCode.value_or(-1));
        std::filesystem::create_directories(programs);
        const auto browserClosed = programs / "closed";
        const auto openerId = programs / "opener";
        if (opener.exitCode) {
            const auto script = programs / "xdg-open";
            Engine::FileSystem::Replace(
                script,
                fmt::format("#!/bin/sh\necho $$ >{}\necho \"opener was asked\"\n/bin/sleep {}\n: >{}\nexit {}\n",
                            openerId.string(), opener.browserSeconds, browserClosed.string(), *opener.exitCode));
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        std::filesystem::remove_all(folder / "data");
        setenv("PATH", programs.c_str(), 1);
        Program game(Game());
        setenv("PATH", searchPath.c_str(), 1);
        const unsigned long window = AwaitWindow();
        ASSERT_TRUE(Eventually([this] { return Stored("settings.json").find("GlobalSaveData") != std::string::npos; }));

        // The settings, then the terms of use, until the page has been asked for.
        const auto isAsked = [&] {
            Click(52, 47);
            Click(270, 622);
            const std::string output = game.Output();
            return output.find("opener was asked") != std::string::npos ||
                   output.find("No browser could show") != std::string::npos;
        };
        ASSERT_TRUE(Eventually(isAsked)) << game.Output();
        if (!opener.isShown) {
            EXPECT_TRUE(Eventually([&] {
                return game.Output().find("No browser could show file://") != std::string::npos;
            })) << game.Output();
            EXPECT_THAT(game.Output(), HasSubstr("/pages/terms.html"));
        }
        if (opener.browserSeconds > 0) {
            // The browser has ended, and the settings are opened once more: the game has heard of that end by then.
            ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(browserClosed); }));
            // And the opener it outlived, once it has ended, is collected while the game goes on.
            const int openerProcess = std::stoi(Engine::FileSystem::Read(openerId).value_or("0"));
            ASSERT_GT(openerProcess, 0);
            ASSERT_TRUE(Eventually([&] { return HasEnded(openerProcess); }));
            EXPECT_TRUE(Eventually([&] { return !HasADeadChild(game.Id()); }, 10s));
            Click(52, 47);
            Click(52, 47);
        }

        ASSERT_TRUE(Testing::AskWindowToClose(window));
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_EQ(game.Output().find("No browser could show") != std::string::npos, !opener.isShown) << game.Output();
    }
}

} // namespace
} // namespace Jestrum
