#pragma once

#include "engine/platform/json.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "utilities/save/save_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace Jestrum {

/// Whether the program is in the middle of a store to the data folder: a file is while the temporary file it is
/// written to stands beside it, up to its last rename, and a store of several save files is while their journal
/// stands. At any other moment what the folder holds is what the next launch reads.
inline bool IsStoring(const Testing::Program& program, const Engine::Path& data) {
    if (Engine::FileSystem::Exists(data / Tovarin::Utility::GenericUtilities::SaveManager::JournalName)) {
        return true;
    }
    const std::string temporary = fmt::format(".{}.tmp", program.Id());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') && name.ends_with(temporary)) {
            return true;
        }
    }
    return false;
}

/// Stops the program, every thread of it, at a moment when it is storing nothing, so that a kill leaves what it had
/// stored whole; between looks it goes on.
inline void StopWhereNothingIsStored(Testing::Program& program, const Engine::Path& data) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        ASSERT_TRUE(program.Stop()) << "the program ended first\n" << program.Output();
        if (!IsStoring(program, data)) {
            return;
        }
        program.Resume();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the program never stopped storing";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// The bot plays the whole game, on a data folder and a configuration of the test's own.
class Journey : public ::testing::Test {
protected:
    using Arguments = std::vector<std::string>;

    Journey() { Engine::FileSystem::CreateFolder(folder / "config"); }

    void Configure(const std::string& file, const Engine::Json& values) const {
        Engine::FileSystem::Replace(folder / "config" / file, values.dump());
    }

    Arguments Command(int seed, int levels, const Arguments& more = {}) const {
        Arguments command{Testing::Program::Built("playtest"),
                          "--seed",
                          std::to_string(seed),
                          "--levels",
                          std::to_string(levels),
                          "--data-dir",
                          folder / "data",
                          "--config",
                          folder / "config"};
        command.insert(command.end(), more.begin(), more.end());
        return command;
    }

    /// Returns the report. A stall fails the test, and so does any error but the rejection of a malformed remote value
    /// and those expected.
    Engine::Json Play(int seed, int levels, const Arguments& more = {}) {
        Testing::Program bot(Command(seed, levels, more));
        const int exitCode = bot.Wait();
        output = bot.Output();
        const std::vector<std::string_view> lines = Engine::SplitText(output, '\n');
        const auto logged = [&lines](std::string_view text) {
            return std::ranges::count_if(
                lines, [text](std::string_view line) { return line.find(text) != std::string_view::npos; });
        };
        const auto rejections = logged("value is not valid which coming from");
        auto allowed = rejections;
        for (const std::string& error : expectedErrors) {
            EXPECT_GT(logged(error), 0) << error << "\n" << output;
            allowed += logged(error);
        }
        EXPECT_EQ(exitCode, allowed > 0 ? 1 : 0) << output;

        Engine::Json report = Engine::Json::parse(output.substr(output.rfind("{\"levels\"")));
        EXPECT_GE(report["levels"], levels);
        EXPECT_EQ(report["errors"], allowed) << output;
        EXPECT_EQ(report["stalls"], 0) << output;
        EXPECT_TRUE(rejections == 0 || expectsRejections) << output;
        return report;
    }

    /// How many launches of the game on the data folder have come past loading: each logs the fetch of its remote
    /// values, which follows the loading of the saves, to the services' journal.
    static std::size_t LaunchesLoaded(const Engine::Path& data) {
        const std::string journal = Engine::FileSystem::Read(data / "services" / "firebase.jsonl").value_or("");
        std::size_t count = 0;
        for (std::size_t at = journal.find("RemoteConfig_Fetched"); at != std::string::npos;
             at = journal.find("RemoteConfig_Fetched", at + 1)) {
            ++count;
        }
        return count;
    }

    /// Waits until one more launch than `before` has come past loading.
    static void AwaitLoaded(const Engine::Path& data, std::size_t before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (LaunchesLoaded(data) <= before) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the program never came past loading";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// Starts the real program, and ends it with the signal once it has come past loading; returns its output. A kill
    /// comes where no store is under way.
    std::string LaunchAndEnd(int signal, const Engine::Path& data) const {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::size_t before = LaunchesLoaded(data);
        Testing::Program game({Testing::Program::Built("jestrum"), "--data-dir", data, "--config", folder / "config"});
        AwaitLoaded(data, before);
        if (signal == SIGKILL) {
            StopWhereNothingIsStored(game, data);
        }
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), signal == SIGKILL ? 128 + SIGKILL : 0) << game.Output();
        return game.Output();
    }

    /// The short form that CI runs, unless scripts/soak has asked for the long one.
    static int Length(int usual, int soak) { return std::getenv("JESTRUM_SOAK") != nullptr ? soak : usual; }

    Testing::TempFolder folder;
    /// Of the last run.
    std::string output;
    bool expectsRejections = false;
    /// A text of each error that the run must log; no two may match the same line.
    std::vector<std::string> expectedErrors;
};

} // namespace Jestrum
