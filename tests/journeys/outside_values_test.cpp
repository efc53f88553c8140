#include "journeys/journey.h"
#include "support/notification_list.h"

#include <gmock/gmock.h>

#include <regex>

namespace Jestrum {
namespace {

/// The coin balance in the stored progress.
std::optional<int> StoredCoins(const Engine::Path& data) {
    const std::string settings = Engine::FileSystem::Read(data / "settings.json").value_or("");
    std::smatch coins;
    if (!std::regex_search(settings, coins, std::regex(R"re(\\"moneyAmount\\":(-?\d+))re"))) {
        return std::nullopt;
    }
    return std::stoi(coins[1]);
}

/// Remote values far outside what they are for are not taken: each is named once, and the game plays as shipped. Long
/// texts are neither kept nor sent with the events. Values far beyond any real one that the game can play with are
/// taken as they stand, and named nowhere.
TEST_F(Journey, HostileRemoteValuesLeaveTheGamePlayable) {
    const std::string megabyte(1 << 20, 'x');
    const Engine::Json hostile = {
        {"RoundCount", "1000000"},
        {"MoneyAmountPerLevel", "-1000"},
        {"NotificationEndTime", "9999"},
        {"NotificationStartTime", "25:99"},
        {"NotificationAddTime", "-3"},
        {"MaxDelayedNotificationCount", "-1"},
        {"TargetFrameRate", "2"},
        {"CheckInternetFrequency", "0"},
        {"PackFillSize", "0,0"},
        {"MemoryDoubleCount", "1000"},
        {"OldFunnyBarMaxNumber", "-5"},
        {"InterstitialCooldown", "-60"},
        {"inactiveTimeThreshold", "-1"},
        {"ExperimentID", megabyte},
        {"LevelOrder", "1," + megabyte},
        {"ABTestConfig1", {{"is_for_new_user", true}, {"test_id", 1}, {"test_name", megabyte}, {"test_variant", "B"}}}};
    const Engine::Json wild = {{"PerformanceMinFPS", "100000"},
                               {"PlayerPointCoef", "1e30"},
                               {"interAfterPauseDelay", "7200"},
                               {"interAfterPauseTimeThreshold", "1e9"},
                               {"RateUsAfterLevel", "-7"}};
    Engine::Json remote = hostile;
    remote.update(wild);
    Configure("remote_config.json", remote);
    Play(3, 4);
    EXPECT_LT(Engine::FileSystem::Read(folder / "data" / "settings.json").value_or("").size(), 100'000U);

    for (const auto& [key, value] : hostile.items()) {
        const std::string named = "\"" + key + "\" = ";
        std::size_t count = 0;
        for (std::size_t at = output.find(named); at != std::string::npos; at = output.find(named, at + 1)) {
            ++count;
        }
        EXPECT_EQ(count, 1U) << key;
    }
    for (const auto& [key, value] : wild.items()) {
        EXPECT_EQ(output.find("\"" + key + "\" = "), std::string::npos) << key;
    }
    EXPECT_GE(StoredCoins(folder / "data").value_or(-1), 0);
}

/// Remote values stored at the last launch that nest beyond any reader's depth cost only themselves: the game starts
/// and plays on the shipped values, twice in a row.
TEST_F(Journey, RemoteValuesStoredTooDeepStopNoLaunch) {
    Play(5, 1);
    const Engine::Path settingsFile = folder / "data" / "settings.json";
    constexpr std::size_t Depth = 300'000;
    for (int launch = 0; launch < 2; ++launch) {
        Engine::Json settings = Engine::ReadJsonFile(settingsFile);
        settings["LocalFirebase_ActiveRemoteValues"] =
            R"({"RoundCount": )" + std::string(Depth, '[') + std::string(Depth, ']') + "}";
        Engine::FileSystem::Replace(settingsFile, settings.dump());
        Play(5, 1);
        EXPECT_THAT(output, testing::HasSubstr("The remote values stored last time cannot be read"));
    }
}

/// Counts stored at the largest number that they could hold go on from the top of their range, where they stay: the
/// launches, the sessions and the rewarded ads that the bot sees (the unit tests hold the other counts).
TEST_F(Journey, CountsStoredAtTheirLimitsStayAtTheTop) {
    Play(4, 1);
    const Engine::Path settingsFile = folder / "data" / "settings.json";
    Engine::Json settings = Engine::ReadJsonFile(settingsFile);
    const std::vector<std::string> keys = {"VENTRIX_LAUNCHCOUNT", "VENTRIX_SESSIONCOUNT", "RewardedCount"};
    for (const std::string& key : keys) {
        settings[key] = std::numeric_limits<int>::max();
    }
    Engine::FileSystem::Replace(settingsFile, settings.dump());
    Play(4, 3);

    settings = Engine::ReadJsonFile(settingsFile);
    const std::vector<std::string_view> lines = Engine::SplitText(output, '\n');
    for (const std::string& key : keys) {
        EXPECT_EQ(settings[key], 1'000'000'000) << key;
        const std::string warning = "\"" + key + "\" = 2147483647";
        EXPECT_EQ(std::ranges::count_if(
                      lines, [&](std::string_view line) { return line.find(warning) != std::string_view::npos; }),
                  1)
            << key;
    }
}

/// A long list of pending notifications is read, kept and stored again without holding the game up.
TEST_F(Journey, ALongNotificationListPlaysNormally) {
    constexpr int Entries = 100'000;
    Engine::FileSystem::Replace(folder / "data" / "notifications.bin", Testing::PendingNotificationList(Entries));
    Play(5, 2);

    const std::string stored = Engine::FileSystem::Read(folder / "data" / "notifications.bin").value_or("");
    EXPECT_GT(stored.size(), 5U) << "The list is stored again on leaving.";
    EXPECT_TRUE(Engine::FileSystem::KeptCopies(folder / "data" / "notifications.bin").empty());
}

} // namespace
} // namespace Jestrum
