#include "app/save_classes.h"
#include "engine/assets/localization.h"
#include "engine/core/stored_enumerator.h"
#include "engine/platform/file_system.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_counters.h"
#include "engine/platform/stored_settings.h"
#include "engine/ui/debug_console.h"
#include "game/core/collection/money_controller.h"
#include "game/core/data/global_save_data.h"
#include "game/core/data/idle_save_data.h"
#include "game/core/flow/card_pack_controller.h"
#include "game/core/levels/level_manager.h"
#include "game/core/services/native_rate_us_popup.h"
#include "sdk/adapters/common/stand_in.h"
#include "sdk/core/ads/ad_manager.h"
#include "sdk/core/app_tracking/app_tracking_manager.h"
#include "sdk/core/cloud_storage/cloud_key_value_storages.h"
#include "sdk/core/utilities/user_utils.h"
#include "sdk/core/ventrix/records/log_records.h"
#include "support/engine_test.h"
#include "utilities/dynamic_settings.h"
#include "utilities/save/save_manager.h"
#include "utilities/save/save_system_deserializer.h"
#include "utilities/save/save_system_serializer.h"
#include "ventrix/adapter/ventrix_adapter.h"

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
    R"("StartedLevel":{"isOpen":true,"level":10,"id":4,"secondsPlayed":30},)"
    R"("isFirstRun":false,"LastGameType":CardGamePool})";
const std::string Room = R"({"CurrentIdleEnvironmentIndex":1,"UnlockablesData":{"5":{"id":5,"level":3},)"
                         R"("6":{"id":6,"level":2}}})";

class SavedDataTest : public Testing::EngineTest {
protected:
    /// The classes as a new process has them, whatever a test before left in them.
    SavedDataTest() {
        RegisterSaveClasses();
        SaveManager::RestoreDefaults();
    }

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

/// Every stored number is held by the one range written beside its field, whoever reads it in: a real counts by its
/// whole part, a text as the number it writes, and a value beyond either end holds at that end, with one warning for
/// its key in a run.
TEST_F(SavedDataTest, TheBoundsHoldAfterEveryLoad) {
    // What a fresh game stores, its records closed as they start, names nothing.
    {
        std::string fresh = Progress;
        boost::replace_first(
            fresh, R"("StartedLevel":{"isOpen":true,"level":10,"id":4,"secondsPlayed":30})",
            "\"StartedLevel\":" +
                Tovarin::Utility::GenericUtilities::SaveSystemSerializer::SerializeObject(UnendedLevel{}));
        ASSERT_NE(fresh, Progress);
        LoadFrom(fresh, Room);
        EXPECT_THAT(LogLines(), testing::Each(testing::Not(HasSubstr("lies outside"))));
    }
    const std::string beyond = R"({"_level":2147483647,"realLevelCount":2147483647,"StoolCount":-5)";
    for (const std::string& text :
         std::vector{beyond + "}", beyond + R"(,"LastGameType":SomeNewGame})", beyond + ","}) {
        SCOPED_TRACE(text);
        // A save from before the seats moved, in a new process: the room keeps none of them.
        IdleSaveData::StoolCount = IdleSaveData::NotStored;
        LoadFrom(text, Room);
        EXPECT_EQ(GlobalSaveData::Level(), GlobalSaveData::MostLevels);
        EXPECT_EQ(GlobalSaveData::realLevelCount, GlobalSaveData::MostLevels);
        EXPECT_EQ(IdleSaveData::StoolCount, 0);
        EXPECT_EQ(GlobalSaveData::StoolCount, 0);
    }

    // Puts a value, written as in a JSON text, where the row keeps it.
    const auto inSave = [this](std::string_view sound, std::string_view prefix) {
        return [=, this](const std::string& value) {
            std::string global = Progress;
            std::string room = Room;
            std::string& text = global.find(sound) != std::string::npos ? global : room;
            boost::replace_first(text, sound, fmt::format("{}{}", prefix, value));
            LoadFrom(global, room);
        };
    };
    const auto inSettings = [](const char* key) {
        return [key](const std::string& value) {
            const Engine::Json json = Engine::Json::parse(value);
            if (json.is_string()) {
                StoredSettings::SetString(key, json.get<std::string>());
            } else if (json.is_number_integer() && std::in_range<int>(json.get<std::int64_t>())) {
                StoredSettings::SetInt(key, json.get<int>());
            } else {
                // As the settings keep a whole number beyond their integers.
                StoredSettings::SetFloat(key, json.get<float>());
            }
        };
    };
    // Puts a member of what is still to be shown, written as in a JSON text, into the save.
    const auto unshown = [this](std::string_view member) {
        return [=, this](const std::string& value) {
            std::string global = Progress;
            boost::replace_first(global, R"("isFirstRun")",
                                 fmt::format(R"("Unshown":{{"{}":{}}},"isFirstRun")", member, value));
            // As a new process has them: the coins paid in the rows above are not of this save.
            GlobalSaveData::Unshown = {};
            LoadFrom(global, Room);
        };
    };
    using Tovarin::MarketingSDK::Core::Ads::AdManager;
    using Tovarin::MarketingSDK::Core::AppTracking::AppTrackingManager;
    constexpr double Largest = std::numeric_limits<int>::max();
    constexpr double Counted = Engine::StoredCounters::Most;

    struct Row {
        const char* key;
        std::function<void(const std::string&)> store;
        std::function<double()> read;
        /// A real, one above the top, a negative, and a text.
        std::array<const char*, 4> stored;
        std::array<double, 4> expected;
    };
    const Row rows[] = {
        {"GlobalSaveData._level",
         inSave("\"_level\":11", "\"_level\":"),
         [] { return GlobalSaveData::Level(); },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, GlobalSaveData::MostLevels, 1, 7}},
        {"GlobalSaveData.StartedLevel.level",
         inSave("\"level\":10", "\"level\":"),
         [] { return GlobalSaveData::StartedLevel.level; },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, GlobalSaveData::MostLevels, 0, 7}},
        {"GlobalSaveData.StartedLevel.id",
         inSave("\"id\":4", "\"id\":"),
         [] { return GlobalSaveData::StartedLevel.id; },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, Largest, 0, 7}},
        {"GlobalSaveData.StartedLevel.secondsPlayed",
         inSave("\"secondsPlayed\":30", "\"secondsPlayed\":"),
         [] { return GlobalSaveData::StartedLevel.secondsPlayed; },
         {"7.5", "1e30", "-1", R"("7.5")"},
         {7.5, UnendedLevel::MostSecondsPlayed, 0, 7.5}},
        // Read by the coins' owner, which pays one coin on top: a balance at its top stays there.
        {"GlobalSaveData.moneyAmount",
         inSave("\"moneyAmount\":510", "\"moneyAmount\":"),
         [] {
             const auto money = Spawn<MoneyController>();
             money->Pay(1);
             const int balance = money->GetMoney();
             Engine::DestroyImmediate(money->Object());
             // The coin is shown, so that the next load finds none owed beyond its balance.
             GlobalSaveData::Unshown.coins = 0;
             return balance;
         },
         {"510.5", "1e12", "-5", R"("510")"},
         {511, Largest, 1, 511}},
        // A rank once given is from the top, 1, down; the leaderboard reads it as it was loaded.
        {"GlobalSaveData.UserRank",
         inSave(R"("isFirstRun":false)", R"("isFirstRun":false,"UserRank":)"),
         [] { return GlobalSaveData::UserRank; },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, GlobalSaveData::MostLeaderboardValue, 1, 7}},
        // The coins still to fly are a part of the balance; a level's coins are what a level can pay.
        {"GlobalSaveData.Unshown.coins",
         unshown("coins"),
         [] { return GlobalSaveData::Unshown.coins; },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, 510, 0, 7}},
        {"GlobalSaveData.Unshown.levelCoins",
         unshown("levelCoins"),
         [] { return GlobalSaveData::Unshown.levelCoins; },
         {"7.9", "2147483648", "-3", R"("7")"},
         {7, RemoteConfigs::MostCoinsPerLevel, 0, 7}},
        {"Jestrum.Idle.IdleSaveData.UnlockablesData[5].level",
         inSave("\"level\":3", "\"level\":"),
         [] { return UpgradeLevel(5); },
         {"2.5", "5000", "-1", R"("3")"},
         {2, Idle::IdleUnlockableSaveData::MostLevels, 0, 3}},
        {"Jestrum.Idle.IdleSaveData.CurrentIdleEnvironmentIndex",
         inSave("\"CurrentIdleEnvironmentIndex\":1", "\"CurrentIdleEnvironmentIndex\":"),
         [] { return IdleSaveData::CurrentIdleEnvironmentIndex; },
         {"1.5", "1e9", "-1", R"("1")"},
         {1, IdleSaveData::MostRooms - 1, 0, 1}},
        {AdManager::BannerCountPrefKey,
         inSettings(AdManager::BannerCountPrefKey),
         [] { return AdManager::BannerCount(); },
         {"12.5", "5e9", "-5", R"("12")"},
         {12, Counted, 0, 12}},
        {AppTrackingManager::ConversionValueDataKey,
         inSettings(AppTrackingManager::ConversionValueDataKey),
         [] { return AppTrackingManager::ConversionValue(); },
         {"12.5", "1e30", "-1", R"("12.5")"},
         {12.5, AppTrackingManager::MostStoredConversionValue, 0, 12.5}},
    };
    for (const Row& row : rows) {
        for (std::size_t kind = 0; kind < row.stored.size(); ++kind) {
            SCOPED_TRACE(fmt::format("{} = {}", row.key, row.stored[kind]));
            row.store(row.stored[kind]);
            EXPECT_DOUBLE_EQ(row.read(), row.expected[kind]);
        }
        const std::vector<std::string> lines = LogLines();
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [&](const std::string& line) {
                                            return line.find(fmt::format("\"{}\" = ", row.key)) != std::string::npos;
                                        }),
                  1)
            << row.key;
    }
    // A count stored past the int range is named as the settings hold it, not as the int it could never be.
    EXPECT_THAT(LogLines(), testing::Contains(HasSubstr(fmt::format("\"{}\" = 5", AdManager::BannerCountPrefKey))));

    // Not yet ranked stands for itself.
    for (const auto& [stored, loaded] : {std::pair{"-1", -1}, std::pair{"0", 1}}) {
        inSave(R"("isFirstRun":false)", R"("isFirstRun":false,"UserRank":)")(stored);
        EXPECT_EQ(GlobalSaveData::UserRank, loaded) << stored;
    }
}

TEST_F(SavedDataTest, ACountThatGoesUpInARunStaysAtTheTopOfItsRow) {
    struct Row {
        const char* key;
        int& field;
        int top;
        std::function<void()> countOn;
    };
    // The level counters are not among them: a level passed at the top is still counted, so that play goes on.
    int level = 1;
    const Row rows[] = {
        {"GlobalSaveData.CurrentStep", GlobalSaveData::CurrentStep, GlobalSaveData::MostLevels,
         [] { CardPackController::TakeStep(); }},
        // At the top of the balance, of which they are a part.
        {"GlobalSaveData.Unshown.coins", GlobalSaveData::Unshown.coins, std::numeric_limits<int>::max(),
         [] {
             GlobalSaveData::moneyAmount = std::numeric_limits<int>::max();
             const auto money = Spawn<MoneyController>();
             money->Pay(5);
             Engine::DestroyImmediate(money->Object());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        row.field = row.top;
        GlobalSaveData::SetLevel(level);
        row.countOn();
        row.countOn();
        level = GlobalSaveData::Level();
        EXPECT_EQ(row.field, row.top);
        EXPECT_EQ(std::ranges::count_if(LogLines(),
                                        [&](const std::string& line) {
                                            return line.find(fmt::format("\"{}\" = ", row.key)) != std::string::npos;
                                        }),
                  1);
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

/// Every reader of a stored setting takes one kind of value, by one rule: a value of another kind, found at a launch,
/// comes from the file's last good copy, else the reader's default is read, and it is named once however often it is
/// read. One reader of each family that reads the settings.
TEST_F(SavedDataTest, AStoredSettingOfAnotherKindComesFromTheLastGoodCopyThenTheDefaultForEveryReader) {
    namespace Sdk = Tovarin::MarketingSDK;
    namespace UserUtils = Sdk::Core::Utilities::UserUtils;
    // A player's user id, as the SDK made and stored it.
    const std::string userId = UserUtils::UserId();
    const std::string storedUserId = StoredSettings::GetString("MarketingSDK_EncryptedUserID");
    ASSERT_FALSE(storedUserId.empty());

    struct Reader {
        const char* family;
        const char* key;
        /// As its writer stores it, and of another kind.
        Engine::Json sound;
        Engine::Json otherKind;
        std::function<std::string()> read;
        std::string fromCopy;
        /// Nothing where the default is a new value, which neither stored value is.
        std::optional<std::string> byDefault;
    };
    const Reader readers[] = {
        {"the engine's language", "Language", "de", 5, [] { return Engine::Localization::CurrentCode(); }, "de", "en"},
        {"the utilities' frame rate verdict", "DynamicSettingsSavedTestMinRequiredFPS", 45, "45",
         [] { return std::to_string(Tovarin::Utility::GenericUtilities::DynamicSettings::SavedTestMinRequiredFPS()); },
         "45", "0"},
        {"the SDK's user id", "MarketingSDK_EncryptedUserID", storedUserId, 5,
         [] {
             UserUtils::ForgetRun();
             return UserUtils::UserId();
         },
         userId, std::nullopt},
        {"the SDK's cloud store, which takes a whole number or its text", "CloudLong", "5000000000", 2.5,
         [] {
             return std::to_string(
                 Sdk::Core::CloudKeyValueStorage::Proxies::DummyCloudKeyValueStorage().GetLong("CloudLong", -1));
         },
         "5000000000", "-1"},
        {"the services' stand-ins", "LocalFirebase_Installation", "installed-1", 1,
         [] { return Sdk::Adapters::InstallationValue("LocalFirebase_Installation"); }, "installed-1", std::nullopt},
        {"the analytics client", "Ventrix_IsSignedUpKey", 1, "1",
         [] { return std::to_string(static_cast<int>(VentrixAdapter::IsSignedUp())); }, "1", "0"},
        {"the game", "IsShownRateUs", 1, 1.5,
         [] { return std::to_string(static_cast<int>(NativeRateUsPopup::IsShown())); }, "1", "0"},
    };

    const Engine::Path file = DataFolder() / StoredSettings::FileName;
    Engine::Json sound = Engine::Json::object();
    Engine::Json damaged = Engine::Json::object();
    for (const Reader& reader : readers) {
        sound[reader.key] = reader.sound;
        damaged[reader.key] = reader.otherKind;
    }
    for (const bool hasCopy : {true, false}) {
        SCOPED_TRACE(hasCopy ? "with a last good copy" : "without one");
        // The sound file becomes the last good copy at the next write of the run that read it whole.
        Engine::FileSystem::Replace(file, sound.dump(1));
        RestartEngine();
        StoredSettings::SetInt("written", 1);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        if (!hasCopy) {
            Engine::FileSystem::Remove(Engine::FileSystem::LastGoodCopy(file));
        }
        Engine::FileSystem::Replace(file, damaged.dump(1));
        RestartEngine();
        Engine::Localization::Reset();
        const std::size_t linesBefore = LogLines().size();

        for (const Reader& reader : readers) {
            SCOPED_TRACE(reader.family);
            const std::string first = reader.read();
            if (hasCopy) {
                EXPECT_EQ(first, reader.fromCopy);
            } else if (reader.byDefault) {
                EXPECT_EQ(first, *reader.byDefault);
            } else {
                EXPECT_NE(first, reader.fromCopy);
                EXPECT_NE(first, reader.otherKind.dump());
                EXPECT_FALSE(first.empty());
            }
            EXPECT_EQ(reader.read(), first) << "read again";
            const std::vector<std::string> lines = LogLines();
            const std::string named = fmt::format("The stored setting {} holds a value of another kind", reader.key);
            EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                    [&](const std::string& line) { return line.find(named) != std::string::npos; }),
                      1);
        }
    }
}

} // namespace
} // namespace Jestrum
