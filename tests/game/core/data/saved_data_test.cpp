#include "app/save_classes.h"
#include "engine/core/stored_enumerator.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/debug_console.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "sdk/core/ventrix/records/log_records.h"
#include "support/engine_test.h"
#include "utilities/dynamic_settings.h"
#include "utilities/save/save_manager.h"
#include "utilities/save/save_system_deserializer.h"

#include <boost/algorithm/string/replace.hpp>

namespace Jestrum {
namespace {

using Idle::IdleSaveData;
using testing::HasSubstr;
using Tovarin::Utility::GenericUtilities::SaveManager;
namespace StoredSettings = Engine::StoredSettings;

constexpr const char* GlobalKey = "GlobalSaveData";
constexpr const char* RoomKey = "Jestrum.Idle.IdleSaveData";

/// A player well into the game, as the game stores them.
const std::string Progress =
    R"({"_level":11,"realLevelCount":9,"CurrentBonusLevelType":Scratch,"moneyAmount":510,"StoolCount":6,)"
    R"("CollectedCardDictionary":{"12":{"isOpened":true,"count":2},"13":{"isOpened":true,"count":1}},)"
    R"("isFirstRun":false,"LastGameType":CardGamePool})";
const std::string Room = R"({"CurrentIdleEnvironmentIndex":1,"UnlockablesData":{"5":{"id":5,"level":3},)"
                         R"("6":{"id":6,"level":2}}})";

class SavedDataTest : public Testing::EngineTest {
protected:
    SavedDataTest() { RegisterSaveClasses(); }

    /// Loads both classes from these texts, as a start does.
    void LoadFrom(const std::string& global, const std::string& room) {
        StoredSettings::SetString(GlobalKey, global);
        StoredSettings::SetString(RoomKey, room);
        SaveManager::LoadAllClasses(true);
    }

    static int CardCount(int id) {
        const auto card = GlobalSaveData::CollectedCardDictionary.find(id);
        return card != GlobalSaveData::CollectedCardDictionary.end() ? card->second.count : 0;
    }
    static int UpgradeLevel(int id) {
        const auto record = IdleSaveData::UnlockablesData.find(id);
        return record != IdleSaveData::UnlockablesData.end() ? record->second.level : 0;
    }
};

/// The text kept aside last for a class: the one with the highest number.
std::string NewestKeptText(const std::string& key) {
    const std::string prefix = key + ".corrupt.";
    std::string newest;
    std::uint64_t highest = 0;
    for (const std::string& kept : StoredSettings::KeysStartingWith(prefix)) {
        const auto number = Engine::ParseText<std::uint64_t>(std::string_view(kept).substr(prefix.size()));
        if (number && *number >= highest) {
            highest = *number;
            newest = StoredSettings::GetString(kept);
        }
    }
    return newest;
}

TEST_F(SavedDataTest, ADamagedFieldCostsOnlyItself) {
    struct Case {
        const char* key;
        std::string sound;
        std::string damaged;
        std::string passedOver;
    };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const Case cases[] = {
        {GlobalKey, "LastGameType\":CardGamePool", "LastGameType\":SomeNewGame", "LastGameType"},
        {GlobalKey, "CurrentBonusLevelType\":Scratch", "CurrentBonusLevelType\":7", "CurrentBonusLevelType"},
        {GlobalKey, "moneyAmount\":510", "moneyAmount\":\"lots\"", "moneyAmount"},
        {GlobalKey, "moneyAmount\":510", "moneyAmount\":[510]", "moneyAmount"},
        {GlobalKey, "isFirstRun\":false", "isFirstRun\":0", "isFirstRun"},
        {GlobalKey, "_level\":11", "_level\":1e999", "_level"},
        {GlobalKey, "{\"12\":", "{\"abc\":{},\"12\":", R"(CollectedCardDictionary["abc"])"},
        {GlobalKey, "{\"12\":", "{\"14\":null,\"12\":", R"(CollectedCardDictionary["14"])"},
        {GlobalKey, "{\"12\":", "{\"14\":3,\"12\":", R"(CollectedCardDictionary["14"])"},
        {GlobalKey, "{\"isOpened\":true,\"count\":2}", "{\"isOpened\":\"yes\",\"count\":2}",
         R"(CollectedCardDictionary["12"].isOpened)"},
        {GlobalKey, "{\"_level", "{\"Gone\":" + deep + ",\"_level", "Gone"},
        {GlobalKey, "{\"_level", R"({"Gone":"\u12x","_level)", "Gone"},
        {RoomKey, "CurrentIdleEnvironmentIndex\":1", "CurrentIdleEnvironmentIndex\":\"x\"",
         "CurrentIdleEnvironmentIndex"},
        {RoomKey, "{\"5\":", "{\"x\":{},\"5\":", R"(UnlockablesData["x"])"},

    };

    for (const Case& test : cases) {
        SCOPED_TRACE(test.damaged);
        const bool isGlobal = std::string_view(test.key) == GlobalKey;
        std::string damaged = isGlobal ? Progress : Room;
        ASSERT_NE(damaged.find(test.sound), std::string::npos);
        boost::replace_first(damaged, test.sound, test.damaged);
        LoadFrom(isGlobal ? damaged : Progress, isGlobal ? Room : damaged);

        const auto isDamaged = [&test](std::string_view field) { return test.passedOver.starts_with(field); };
        EXPECT_EQ(GlobalSaveData::Level(), isDamaged("_level") ? 1 : 11);
        EXPECT_EQ(GlobalSaveData::realLevelCount, 9);
        EXPECT_EQ(GlobalSaveData::CurrentBonusLevelType,
                  isDamaged("CurrentBonusLevelType") ? BonusLevelType::PackOpen : BonusLevelType::Scratch);
        EXPECT_EQ(GlobalSaveData::moneyAmount, isDamaged("moneyAmount") ? 0 : 510);
        EXPECT_EQ(GlobalSaveData::isFirstRun, isDamaged("isFirstRun"));
        EXPECT_EQ(GlobalSaveData::LastGameType,
                  isDamaged("LastGameType") ? MiniGamePrefabType::CardGameRoom : MiniGamePrefabType::CardGamePool);
        EXPECT_EQ(GlobalSaveData::CollectedCardDictionary.size(), 2U);
        EXPECT_EQ(CardCount(12) + CardCount(13), 3);
        EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, isDamaged("CurrentIdleEnvironmentIndex") ? 0 : 1);
        EXPECT_EQ(IdleSaveData::UnlockablesData.size(), 2U);
        EXPECT_EQ(UpgradeLevel(5) + UpgradeLevel(6), 5);

        EXPECT_THAT(LogLines().back(), HasSubstr(fmt::format("The save {} held values that could not be read, and "
                                                             "they were passed over: {}.",
                                                             test.key, test.passedOver)));
        EXPECT_EQ(NewestKeptText(test.key), damaged);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(SavedDataTest, TheBoundsHoldAfterEveryLoad) {
    const std::string beyond = R"({"_level":2147483647,"realLevelCount":2147483647,"StoolCount":-5)";
    for (const std::string& text :
         std::vector{beyond + "}", beyond + R"(,"LastGameType":SomeNewGame})", beyond + ","}) {
        SCOPED_TRACE(text);
        LoadFrom(text, Room);
        EXPECT_EQ(GlobalSaveData::Level(), GlobalSaveData::MostLevels);
        EXPECT_EQ(GlobalSaveData::realLevelCount, GlobalSaveData::MostLevels);
        EXPECT_EQ(GlobalSaveData::StoolCount, 0);
    }
}

TEST_F(SavedDataTest, OnlyATextThatIsNoObjectResetsTheClassItsHiddenLevelIncluded) {
    LoadFrom(Progress, Room);
    ASSERT_EQ(GlobalSaveData::Level(), 11);

    LoadFrom("[" + Progress + "]", Room);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("The save GlobalSaveData is unreadable")));
    EXPECT_EQ(GlobalSaveData::Level(), 1);
    EXPECT_EQ(GlobalSaveData::moneyAmount, 0);
    EXPECT_TRUE(GlobalSaveData::isFirstRun);
    EXPECT_EQ(IdleSaveData::CurrentIdleEnvironmentIndex, 1);
}

/// Every way in which a number or a name from outside becomes an enumerator.
TEST_F(SavedDataTest, AnythingThatNamesNoEnumeratorIsNeverTakenAsOne) {
    using Tovarin::Utility::GenericUtilities::DynamicSettings;
    using Tovarin::Utility::GenericUtilities::SaveSystemDeserializer;
    namespace Ventrix = Tovarin::MarketingSDK::Core::Ventrix::Events::Data;

    /// Each reads a text into a variable, and says whether the text was refused.
    struct Reader {
        const char* name;
        /// A text that it takes as `PackOpen`.
        const char* sound;
        std::function<bool(const std::string& text, BonusLevelType& variable)> read;
    };
    const Reader readers[] = {
        {"a save class", "0",
         [](const std::string& text, BonusLevelType& variable) {
             GlobalSaveData holder;
             GlobalSaveData::CurrentBonusLevelType = variable;
             const std::string stored = fmt::format(R"({{"CurrentBonusLevelType":{}}})", text);
             const bool isRefused = !SaveSystemDeserializer::DeserializeFields(stored, holder).IsWhole();
             variable = GlobalSaveData::CurrentBonusLevelType;
             return isRefused;
         }},
        {"a remote value", "0",
         [](const std::string& text, BonusLevelType& variable) {
             const Engine::Field field("CurrentBonusLevelType", variable);
             const auto& target = std::get<Engine::Field::Enum>(field.Variable());
             const std::optional<std::int64_t> number = Engine::ParseText<std::int64_t>(text);
             return !number || !target.set(target.variable, *number);
         }},
        {"the configuration", "\"PackOpen\"",
         [](const std::string& text, BonusLevelType& variable) {
             try {
                 const Engine::Json json = Engine::ParseJson(fmt::format(R"({{"type":{}}})", text), "test.json");
                 Engine::JsonReader(json, "test.json")["type"].Read(variable);
                 return false;
             } catch (const Engine::JsonError&) {
                 return true;
             }
         }},
        {"the debug console", "PackOpen",
         [](const std::string& text, BonusLevelType& variable) {
             Engine::DebugConsole::AddVariable("Test", "Bonus", variable);
             const BonusLevelType before = variable;
             Engine::DebugConsole::Find("Bonus")->set(text);
             return variable == before;
         }},
        {"a stored setting", "0",
         [](const std::string& text, BonusLevelType& variable) {
             const std::optional<int> number = Engine::ParseText<int>(text);
             const BonusLevelType before = variable;
             variable = Engine::EnumeratorOr(number.value_or(-1), variable, "The setting Bonus");
             return variable == before;
         }},
    };

    for (const Reader& reader : readers) {
        // Numbers that name none, and a name that no enumerator has, bare and quoted.
        for (const std::string text : {"7", "-1", "2", "Garden", "\"Garden\""}) {
            SCOPED_TRACE(fmt::format("{} from {}", text, reader.name));
            BonusLevelType variable = BonusLevelType::Scratch;
            EXPECT_TRUE(reader.read(text, variable));
            EXPECT_EQ(variable, BonusLevelType::Scratch);
        }
        SCOPED_TRACE(reader.name);
        BonusLevelType variable = BonusLevelType::Scratch;
        EXPECT_FALSE(reader.read(reader.sound, variable));
        EXPECT_EQ(variable, BonusLevelType::PackOpen);
    }

    // The stored ones warn once a run, however often they are read.
    StoredSettings::SetInt("DynamicSettingsSavedTestResult", 7);
    StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, 7);
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(DynamicSettings::SavedTestResult(), DynamicSettings::TestResult::None);
        EXPECT_EQ(SaveManager::GetLastSaveMethodType(), SaveManager::SaveMethodType::StoredSettings);
    }
    EXPECT_EQ(std::ranges::count_if(LogLines(),
                                    [](const std::string& line) {
                                        return line.find("DynamicSettingsSavedTestResult holds 7") != std::string::npos;
                                    }),
              1);

    // An analytics record read back from the cache.
    const std::string record =
        Ventrix::AdErrorMessageData("timeout", 2, Tovarin::MarketingSDK::Core::AdType::Rewarded, "video").ToJson();
    ASSERT_NE(record.find(R"("ad_type":3)"), std::string::npos);
    EXPECT_NO_THROW(Ventrix::FromJson<Ventrix::AdErrorMessageData>(record));
    EXPECT_THROW(Ventrix::FromJson<Ventrix::AdErrorMessageData>(
                     boost::replace_first_copy(record, R"("ad_type":3)", R"("ad_type":7)")),
                 Engine::Error);
}

} // namespace
} // namespace Jestrum
