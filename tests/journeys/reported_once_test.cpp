#include "journeys/journey.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace Jestrum {
namespace {

using Testing::Program;

/// A tap is a press, a move and a release, one frame each; the click lands in the third frame, which pays.
constexpr int PayingFrame = 3;

/// A stored change and the event that reports it.
struct Change {
    const char* name;
    /// The bot's move that makes it.
    const char* move;
    const char* event;
    /// How far the bot may play to meet it.
    int levels;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

const Change Changes[] = {
    {"RoomUpgrade", "Menu: Upgrade", "environment_object_upgraded", 6},
    {"PackBought", "Menu: buy with coins", "store_pack_buy", 20},
};

/// The real program is killed inside the frame that makes a change, before its store reaches the disk, and then plays
/// on from what was left until it makes the change again: the event that reports the change reaches the analytics
/// service's stand-in once, with the change that the disk holds, however many launches come between.
class ReportedOnce : public Journey, public testing::WithParamInterface<Change> {
protected:
    static constexpr int Seed = 364;

    ReportedOnce() {
        Configure("debug_switches.json", {{"IsStoreOpen", true}});
        std::string order;
        for (int lap = 0; lap < 100; ++lap) {
            order += "7,8,7,6,1,";
        }
        Configure("remote_config.json", {{"LevelOrder", order}});
    }

    /// Plays until the paying frame of the change and is killed there: before its store with `isBeforeTheStore`,
    /// else just after it.
    void PlayToTheChange(bool isBeforeTheStore) {
        const Change& change = GetParam();
        Arguments more{"--end-at", change.move, "--end-moves", "0", "--end-frames", std::to_string(PayingFrame),
                       "--end-by", "kill"};
        if (isBeforeTheStore) {
            more.emplace_back("--end-before-store");
        }
        Program bot(Command(Seed, change.levels, more));
        EXPECT_EQ(bot.Wait(), 128 + SIGKILL) << bot.Output();
        EXPECT_NE(bot.Output().find("Ended "), std::string::npos) << bot.Output();
    }

    int Reported() const {
        const std::string journal =
            Engine::FileSystem::Read(folder / "data" / "services" / "firebase.jsonl").value_or("");
        const std::string quoted = fmt::format("\"{}\"", GetParam().event);
        int count = 0;
        for (std::size_t at = journal.find(quoted); at != std::string::npos; at = journal.find(quoted, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_P(ReportedOnce, WhenAKillInItsFrameLosesTheChangeAndTheGameMakesItAgain) {
    PlayToTheChange(true);
    EXPECT_EQ(Reported(), 0) << "reported, and the disk never held it";
    LaunchAndEnd(SIGKILL, folder / "data");

    PlayToTheChange(false);
    EXPECT_EQ(Reported(), 1);
    LaunchAndEnd(SIGKILL, folder / "data");
    LaunchAndEnd(SIGTERM, folder / "data");
    EXPECT_EQ(Reported(), 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, ReportedOnce, testing::ValuesIn(Changes),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

/// How often a journal of the services' stand-ins holds a text.
int Times(const Engine::Path& journal, std::string_view text) {
    const std::string held = Engine::FileSystem::Read(journal).value_or("");
    int count = 0;
    for (std::size_t at = held.find(text); at != std::string::npos; at = held.find(text, at + 1)) {
        ++count;
    }
    return count;
}

/// Makes a file one that nobody may replace, or lifts that; false where the file system or the user cannot.
bool SetUnchangeable(const Engine::Path& file, bool isUnchangeable) {
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    int flags = 0;
    bool isDone = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = isUnchangeable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    isDone = isDone && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(descriptor);
    return isDone;
}

class FirstLaunch : public Journey {
protected:
    /// Runs the game past the end of loading, which tells the experiment in the frame that the menu comes, and kills
    /// it between frames just before the player's second touch on that menu. A launch that tells nothing leaves
    /// nothing on the disk to wait for, so the bot ends the run by what it meets.
    void LaunchAndKill() const {
        Program bot(Command(1, 1, {"--end-at", "Menu: shown at launch", "--end-moves", "1", "--end-by", "kill"}));
        EXPECT_EQ(bot.Wait(), 128 + SIGKILL) << bot.Output();
        EXPECT_NE(bot.Output().find("Ended 1 moves from Menu: shown at launch"), std::string::npos) << bot.Output();
    }

    const Engine::Path data = folder / "data";
    const Engine::Path journal = data / "services" / "firebase.jsonl";
};

// A first launch whose stored settings cannot be written is killed, and the game is then launched as usual: the new
// installation's first session and its experiment are told once, by the launch that stored them.
TEST_F(FirstLaunch, ThatCannotStoreItsSettingsTellsNothingOfTheNewInstallationAndTheNextLaunchTellsItOnce) {
    Engine::FileSystem::Replace(data / "settings.json", "{}");
    if (!SetUnchangeable(data / "settings.json", true)) {
        GTEST_SKIP() << "this file system or user cannot make a file that nobody may replace";
    }
    {
        // Lifted however the launch ends, so that the test's folder can go.
        const std::unique_ptr<const Engine::Path, void (*)(const Engine::Path*)> lift(
            &data, [](const Engine::Path* folder) { SetUnchangeable(*folder / "settings.json", false); });
        LaunchAndKill();
    }
    EXPECT_EQ(Times(journal, "\"FirstSession\""), 0) << "told, and the disk never held it";
    EXPECT_EQ(Times(journal, "\"Experiment_"), 0) << "told, and the disk never held it";

    LaunchAndKill();
    LaunchAndKill();
    EXPECT_EQ(Times(journal, "\"FirstSession\""), 1);
    EXPECT_EQ(Times(journal, "\"Experiment_"), 1);
}

// A first launch whose settings cannot be written at its start, and can a few seconds later, is killed; two launches
// follow. The first session is told once, by the first launch, whose later write held it; the second is not the first
// session again.
TEST_F(FirstLaunch, WhoseStartCannotBeStoredTellsItsFirstSessionOnceALaterWriteHoldsIt) {
    Engine::FileSystem::Replace(data / "settings.json", "{}");
    if (!SetUnchangeable(data / "settings.json", true)) {
        GTEST_SKIP() << "this file system or user cannot make a file that nobody may replace";
    }
    {
        const std::unique_ptr<const Engine::Path, void (*)(const Engine::Path*)> lift(
            &data, [](const Engine::Path* folder) { SetUnchangeable(*folder / "settings.json", false); });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Testing::Program game({Testing::Program::Built("jestrum"), "--data-dir", data, "--config", folder / "config"});
        AwaitLoaded(data, 0);
        EXPECT_EQ(Times(journal, "\"FirstSession\""), 0) << "told, and the disk does not hold it";
        ASSERT_TRUE(SetUnchangeable(data / "settings.json", false));

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto told = [this] {
            return Times(journal, "\"FirstSession\"") > 0 && Times(journal, "\"Experiment_") > 0;
        };
        while (!told() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        StopWhereNothingIsStored(game, data);
        game.Signal(SIGKILL);
        EXPECT_EQ(game.Wait(), 128 + SIGKILL) << game.Output();
    }
    EXPECT_EQ(Times(journal, "\"FirstSession\""), 1) << "not told by the run whose write held it";
    EXPECT_EQ(Times(journal, "\"Experiment_"), 1) << "not told by the run whose write held it";

    LaunchAndKill();
    LaunchAndKill();
    EXPECT_EQ(Times(journal, "\"FirstSession\""), 1);
    EXPECT_EQ(Times(journal, "\"Experiment_"), 1);
}

} // namespace
} // namespace Jestrum
