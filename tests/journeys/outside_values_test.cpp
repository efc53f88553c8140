#include "journeys/journey.h"
#include "support/notification_list.h"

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

/// Remote values far outside what they are for are not taken: each is named once, and the game plays as shipped.
TEST_F(Journey, HostileRemoteValuesLeaveTheGamePlayable) {
    const Engine::Json hostile = {
        {"RoundCount", "1000000"},          {"MoneyAmountPerLevel", "-1000"}, {"NotificationEndTime", "9999"},
        {"NotificationStartTime", "25:99"}, {"NotificationAddTime", "-3"},    {"MaxDelayedNotificationCount", "-1"},
        {"TargetFrameRate", "100000"},      {"CheckInternetFrequency", "0"},  {"PackFillSize", "0,0"},
        {"MemoryDoubleCount", "1000"},      {"OldFunnyBarMaxNumber", "-5"},   {"PlayerPointCoef", "1e30"},
        {"InterstitialCooldown", "-60"},    {"inactiveTimeThreshold", "-1"},  {"RateUsAfterLevel", "-7"}};
    Configure("remote_config.json", hostile);
    Play(3, 4);

    for (const auto& [key, value] : hostile.items()) {
        const std::string named = "\"" + key + "\" = ";
        std::size_t count = 0;
        for (std::size_t at = output.find(named); at != std::string::npos; at = output.find(named, at + 1)) {
            ++count;
        }
        EXPECT_EQ(count, 1U) << key;
    }
    EXPECT_GE(StoredCoins(folder / "data").value_or(-1), 0);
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
