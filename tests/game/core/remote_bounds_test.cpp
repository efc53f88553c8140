/*
 * Checks which remote values are accepted, for lists, single numbers and texts. The bounds have to
 * be registered first, by BoundRemoteConfigs for the game and BoundSdkRemoteValues for the SDK.
 * Accepts is given a key alone and judges what the field holds at that moment, so a test writes
 * the field before it asks. Write instead takes the new text and a callback that stores it, and
 * the test sees from the field whether the text was kept. The fields are static and outlive a
 * test, which is why most loops put the earlier value back.
 */
#include "game/core/data/remote_configs.h"
#include "sdk/core/remote_config/remote_config_definitions.h"
#include "sdk/core/remote_config/remote_value_bounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace Jestrum {
namespace {

using Tovarin::MarketingSDK::Core::RemoteConfig::RemoteValueBounds;

/// A list is judged by the numbers that the game reads from it, so that what the game can play is never refused.
TEST(RemoteBounds, ListsAreJudgedAsTheGameReadsThem) {
    BoundRemoteConfigs();
    const struct {
        std::string* field;
        const char* key;
        const char* text;
        bool isPlayable;
    } cases[] = {
        {&RemoteConfigs::LevelOrder, "LevelOrder", "7,8,7,6,1,", true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "1, x ,2", true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "", false},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "0,1", false},
        {&RemoteConfigs::PackFillSize, "PackFillSize", "0,0", false},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", "3,6", true},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", "7", false},
    };
    // A trailing comma adds no number, and "1, x ,2" counts as 1 and 2. An empty list has nothing
    // to play, and one 0 is enough to refuse "0,1".
    for (const auto& [field, key, text, isPlayable] : cases) {
        *field = text;
        EXPECT_EQ(RemoteValueBounds::Accepts(key), isPlayable) << key << " = " << text;
    }

    // A list of numbers as it is, by a row of the same kind.
    Tovarin::MarketingSDK::Core::BoundSdkRemoteValues();
    std::vector<float>& factors =
        Tovarin::MarketingSDK::Core::MarketingSDKRemoteConfigs::RewardedConversionValueFactors;
    const std::vector<float> before = factors;
    // The length and the values are bounded apart: 100 entries of 63 pass, 101 entries are refused
    // though each is only 1, and 63.5 is refused in a list of two.
    const std::pair<std::vector<float>, bool> lists[] = {
        {std::vector(100, 63.0F), true}, {std::vector(101, 1.0F), false}, {{1.0F, 63.5F}, false}, {{}, false}};
    for (const auto& [list, isPlayable] : lists) {
        factors = list;
        EXPECT_EQ(RemoteValueBounds::Accepts("RewardedConversionValueFactors"), isPlayable) << list.size();
    }
    factors = before;
}

/// A number is refused only where the game would break on it; values far beyond any real one are taken.
TEST(RemoteBounds, ANumberIsRefusedOnlyWhereTheGameWouldBreak) {
    BoundRemoteConfigs();
    Tovarin::MarketingSDK::Core::BoundSdkRemoteValues();
    // Sets the field, and answers how to put it back.
    const auto set = [](auto& field) {
        // The field is held by reference and the old value by copy, so the returned function can
        // undo the write later. The cast brings the table's double to the field's own type.
        return [&field](double value) {
            const auto before = field;
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
            return std::function<void()>([&field, before] { field = before; });
        };
    };
    // Both limits fit a double exactly, so they reach the field unrounded through the table's
    // value column.
    constexpr int MostInt = std::numeric_limits<int>::max();
    constexpr float MostFloat = std::numeric_limits<float>::max();
    const struct {
        const char* key;
        // One signature for fields of different types, which lets them share a table.
        std::function<std::function<void()>(double)> write;
        double value;
        bool isTaken;
    } cases[] = {
        {"TargetFrameRate", set(RemoteConfigs::TargetFrameRate), 100'000, true},
        {"TargetFrameRate", set(RemoteConfigs::TargetFrameRate), 3, true},
        {"TargetFrameRate", set(RemoteConfigs::TargetFrameRate), 2, false},
        {"PerformanceMinFPS", set(RemoteConfigs::PerformanceMinFPS), 1'000, true},
        {"RateUsAfterLevel", set(RemoteConfigs::RateUsAfterLevel), -7, true},
        {"RoundCount", set(RemoteConfigs::RoundCount), 11, true},
        {"RoundCount", set(RemoteConfigs::RoundCount), RemoteConfigs::MostRounds, true},
        {"RoundCount", set(RemoteConfigs::RoundCount), RemoteConfigs::MostRounds + 1, false},
        {"RoundCount", set(RemoteConfigs::RoundCount), 0, false},
        {"PlayerPointCoef", set(RemoteConfigs::PlayerPointCoef), 1e30, true},
        {"EpicCardCoef", set(RemoteConfigs::EpicCardCoef), -MostFloat, true},
        {"MoneyAmountPerLevel", set(RemoteConfigs::MoneyAmountPerLevel), MostInt, true},
        {"OldFunnyBarMaxNumber", set(RemoteConfigs::OldFunnyBarMaxNumber), MostInt, true},
        {"OldFunnyBarMaxNumber", set(RemoteConfigs::OldFunnyBarMaxNumber), 0, false},
        {"CheckInternetFrequency", set(RemoteConfigs::CheckInternetFrequency), 7'200, true},
        {"CheckInternetFrequency", set(RemoteConfigs::CheckInternetFrequency), 0, false},
        {"interAfterPauseDelay", set(RemoteConfigs::interAfterPauseDelay), 7'200, true},
        {"interAfterPauseTimeThreshold", set(RemoteConfigs::interAfterPauseTimeThreshold), 1e9, true},
        {"inactiveTimeThreshold", set(RemoteConfigs::inactiveTimeThreshold), 7'200, true},
        {"inactiveTimeThreshold", set(RemoteConfigs::inactiveTimeThreshold), 0.5, false},
        {"InterstitialCooldown", set(Tovarin::MarketingSDK::Core::MarketingSDKRemoteConfigs::InterstitialCooldown),
         7 * 86'400, true},
        {"InterstitialCooldown", set(Tovarin::MarketingSDK::Core::MarketingSDKRemoteConfigs::InterstitialCooldown), -1,
         false},
    };
    // Several keys come in pairs on both sides of a limit: a TargetFrameRate of 3 is taken and 2
    // is not, and RoundCount is taken at MostRounds but not one above. Each field is restored
    // before the next row, so a row never meets the value of another.
    for (const auto& [key, write, value, isTaken] : cases) {
        const std::function<void()> restore = write(value);
        EXPECT_EQ(RemoteValueBounds::Accepts(key), isTaken) << key << " = " << value;
        restore();
    }
    const std::string packs = RemoteConfigs::PackFillSize;
    RemoteConfigs::PackFillSize = "150,1";
    EXPECT_TRUE(RemoteValueBounds::Accepts("PackFillSize"));
    // A single number can be too large on its own: MostPackSteps is the last one taken.
    RemoteConfigs::PackFillSize = std::to_string(RemoteConfigs::MostPackSteps + 1);
    EXPECT_FALSE(RemoteValueBounds::Accepts("PackFillSize"));
    RemoteConfigs::PackFillSize = std::to_string(RemoteConfigs::MostPackSteps);
    EXPECT_TRUE(RemoteValueBounds::Accepts("PackFillSize"));
    RemoteConfigs::PackFillSize = packs;
}

/// A list of numbers may be as long as the most numbers that it may hold, however they are spaced; every other text
/// is bounded far above any real value.
TEST(RemoteBounds, EveryTextHasALength) {
    BoundRemoteConfigs();
    // The separator follows the last number too, so text appended to the list begins a new entry:
    // 10'000 numbers and "1" make 10'001.
    const auto listOf = [](std::size_t numbers, const std::string& number, const std::string& comma = ", ") {
        std::string list;
        for (std::size_t each = 0; each < numbers; ++each) {
            list += number + comma;
        }
        return list;
    };
    const struct {
        std::string* field;
        const char* key;
        std::string text;
        bool isTaken;
    } cases[] = {
        {&RemoteConfigs::LevelOrder, "LevelOrder", listOf(10'000, "100000"), true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", listOf(10'000, "100000") + "1", false},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "1," + std::string(100'000, 'x'), false},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", listOf(10'000, "6"), true},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", listOf(10'000, "6") + "6", false},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", listOf(10'000, " 6", "  ,\t"), true},
        {&RemoteConfigs::MemoryDoubleCount, "MemoryDoubleCount", " 3 , 6 ", true},
        {&RemoteConfigs::LevelOrder, "LevelOrder", "1," + std::string(100'000, ' ') + "2", true},
        {&Tovarin::MarketingSDK::Core::MarketingSDKRemoteConfigs::ExperimentID, "ExperimentID", std::string(300, 'e'),
         true},
        {&Tovarin::MarketingSDK::Core::MarketingSDKRemoteConfigs::ExperimentID, "ExperimentID",
         std::string(RemoteValueBounds::LongestText + 1, 'e'), false},
    };
    // Blanks do not count towards the length of a list: "1," with 100'000 spaces and a 2 is taken,
    // while "1," with 100'000 letters is refused.
    for (const auto& [field, key, text, isTaken] : cases) {
        const std::string before = *field;
        const Engine::Field remote(key, *field);
        // Write answers true for a refused text as well, so its result does not tell the two
        // outcomes apart; the field does.
        EXPECT_TRUE(RemoteValueBounds::Write(remote, text, [&] { return (*field = text, true); }));
        // A taken text must be in the field and a refused one must leave it as it was. For the
        // pair to hold, a row's text has to differ from the value that the field had before.
        EXPECT_EQ(*field == text, isTaken) << key << " of " << text.size();
        EXPECT_EQ(*field == before, !isTaken) << key << " of " << text.size();
        *field = before;
    }
}

} // namespace
} // namespace Jestrum
