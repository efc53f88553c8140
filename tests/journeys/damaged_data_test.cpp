#include "journeys/journey.h"

#include <gmock/gmock.h>

#include <csignal>
#include <thread>

namespace Jestrum {
namespace {

using Engine::Json;
using testing::HasSubstr;
using testing::Not;
using Testing::Program;

/// The programs started on data and configuration folders as a user's machine may leave them: edited by hand or by
/// another version, or in use by another copy.
class DamagedData : public Journey {
protected:
    void Store(const std::string& file, const std::string& content) const {
        Engine::FileSystem::Replace(folder / "data" / file, content);
    }

    Json Settings() const { return Engine::ReadJsonFile(folder / "data" / "settings.json"); }

    Arguments Command(int levels) const { return Journey::Command(1, levels); }

    /// Plays the levels and returns the report; the errors that the run logs must be just those expected.
    Json Play(int levels, const std::vector<std::string>& errors = {}) {
        expectedErrors = errors;
        return Journey::Play(1, levels);
    }

    /// The level that a run starts at, from the saved progress.
    int LevelOfTheNextRun() { return Play(0)["first_level"]; }
};

TEST_F(DamagedData, AForeignValueInTheSettingsCostsOnlyItself) {
    Play(2);
    const int level = LevelOfTheNextRun();

    Json settings = Settings();
    settings["IsShownRateUs"] = true;
    settings["Unused"] = {{"a", 1e300}};
    Store("settings.json", settings.dump());

    EXPECT_EQ(LevelOfTheNextRun(), level);
    EXPECT_THAT(output, HasSubstr("IsShownRateUs, Unused"));
    EXPECT_TRUE(Engine::ReadJsonFile(folder / "data" / "settings.json.corrupt.1")["IsShownRateUs"].get<bool>());
}

TEST_F(DamagedData, ABadRecordOfTheSaveMethodKeepsTheSaves) {
    for (const char* method : {"StoredSettings", "File"}) {
        SCOPED_TRACE(method);
        std::filesystem::remove_all(folder / "data");
        Configure("storage.json", {{"saveMethod", method}});
        Play(2);
        const int level = LevelOfTheNextRun();

        for (const int record : {9, -1, std::string_view(method) == "File" ? 0 : 1}) {
            Json settings = Settings();
            settings["SaveManager_LastSaveMethodType"] = record;
            Store("settings.json", settings.dump());
            const bool isDamaged = record != 0 && record != 1;
            std::vector<std::string> errors;
            if (isDamaged) {
                errors.emplace_back("SaveManager_LastSaveMethodType names no save method");
            }
            EXPECT_EQ(Play(0, errors)["first_level"], level) << record;
            EXPECT_EQ(LevelOfTheNextRun(), level) << record;
        }
    }
}

TEST_F(DamagedData, ASaveStoredAsANumberIsSetAsideWithOneError) {
    Play(1);
    Json settings = Settings();
    settings["GlobalSaveData"] = 5;
    Store("settings.json", settings.dump());

    Play(1, {"The save GlobalSaveData is unreadable and was kept aside"});
    EXPECT_EQ(Engine::ReadJsonFile(folder / "data" / "settings.json")["GlobalSaveData.corrupt"], 5);
}

TEST_F(DamagedData, ALevelCounterBeyondReachPlaysOn) {
    Play(1);
    Json settings = Settings();
    settings["GlobalSaveData"] = R"({"_level":2147483647,"realLevelCount":2147483647})";
    Store("settings.json", settings.dump());

    // Under the sanitizers an overflow fails the run.
    Play(2);
    EXPECT_THAT(output, Not(HasSubstr("runtime error")));
    EXPECT_THAT(Settings()["GlobalSaveData"].get<std::string>(), HasSubstr(R"("_level":100000)"));
}

TEST_F(DamagedData, AMisspelledKeyOfEndpointsOrStorageStopsTheStart) {
    for (const auto& [file, key] : {std::pair{"endpoints.json", "consentURL"}, {"storage.json", "savemethod"}}) {
        Engine::FileSystem::Replace(folder / file / file, Json{{key, ""}}.dump());
        Program bot(
            {Program::Built("playtest"), "--levels", "1", "--data-dir", folder / "data", "--config", folder / file});
        EXPECT_EQ(bot.Wait(), 1) << bot.Output();
        EXPECT_THAT(bot.Output(), HasSubstr(std::string(file) + ": " + key + ": unknown key"));
    }
}

TEST_F(DamagedData, ASecondCopyIsRefusedEvenWithoutTheLockFile) {
    Program first(Command(1000));
    const Engine::Path lockFile = folder / "data" / ".lock";
    for (int wait = 0; wait < 300 && !Engine::FileSystem::Exists(folder / "data" / "settings.json"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(Engine::FileSystem::Exists(lockFile));
    Engine::FileSystem::Remove(lockFile);

    Program second(Command(1));
    EXPECT_EQ(second.Wait(), 1) << second.Output();
    EXPECT_THAT(second.Output(), HasSubstr("already running"));

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    EXPECT_THAT(first.Output(), Not(HasSubstr("error")));
}

} // namespace
} // namespace Jestrum
