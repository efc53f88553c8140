#include "engine/platform/guarded_file.h"
#include "journeys/journey.h"
#include "utilities/save/save_file.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <map>
#include <regex>
#include <set>
#include <thread>

namespace Jestrum {
namespace {

using Engine::Json;
using testing::HasSubstr;
using testing::Not;
using Testing::Program;

/// The permissions of what stands at the path, links not followed.
mode_t ModeOf(const Engine::Path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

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

    Engine::Path SettingsFile() const { return folder / "data" / "settings.json"; }

    /// The level saved in the settings' last good copy.
    int LevelOfTheLastGoodCopy() const {
        const Json copy = Engine::ReadJsonFile(Engine::FileSystem::LastGoodCopy(SettingsFile()));
        std::smatch level;
        const std::string saved = copy.value("GlobalSaveData", "");
        EXPECT_TRUE(std::regex_search(saved, level, std::regex(R"re("_level":([0-9]+))re"))) << saved;
        return level.empty() ? 0 : std::stoi(level.str(1));
    }

    std::string StoredProgress() const { return Settings()["GlobalSaveData"].get<std::string>(); }

    /// Gives one member of the stored progress another value, as written.
    void DamageProgress(const std::string& member, const std::string& value) const {
        Json settings = Settings();
        const std::regex stored(fmt::format(R"("{}":[^,}}]+)", member));
        const std::string text = settings["GlobalSaveData"].get<std::string>();
        ASSERT_TRUE(std::regex_search(text, stored)) << text;
        settings["GlobalSaveData"] = std::regex_replace(text, stored, fmt::format(R"("{}":{})", member, value));
        Store("settings.json", settings.dump());
    }

    /// The stored value of one member of the progress.
    std::string StoredMember(const std::string& member) const {
        std::smatch found;
        const std::string text = StoredProgress();
        const bool isFound = std::regex_search(text, found, std::regex(fmt::format(R"("{}":([^,}}]+))", member)));
        return isFound ? found[1].str() : "";
    }
};

TEST_F(DamagedData, ADamagedFieldCostsOnlyItselfAndThePlayerPlaysOn) {
    Play(3);
    const std::string sound = Engine::FileSystem::Read(folder / "data" / "settings.json").value();
    const int level = LevelOfTheNextRun();
    const std::string progress = StoredProgress();

    // The same start again, on the same progress with one value damaged.
    Store("settings.json", sound);
    DamageProgress("LastGameType", "SomeNewGame");
    const std::string damaged = StoredProgress();
    EXPECT_EQ(LevelOfTheNextRun(), level);
    EXPECT_THAT(output, HasSubstr("The save GlobalSaveData held values that could not be read, and they were passed "
                                  "over: LastGameType."));
    for (const char* member : {"_level", "realLevelCount", "moneyAmount", "CollectedCardDictionary", "StoolCount"}) {
        std::smatch found;
        ASSERT_TRUE(
            std::regex_search(progress, found, std::regex(fmt::format(R"("{}":(\{{[^}}]*\}}|[^,}}]+))", member))));
        EXPECT_THAT(StoredProgress(), HasSubstr(found[0].str()));
    }
    EXPECT_EQ(Settings()["GlobalSaveData.corrupt.1"], damaged);

    // And plays on from there, with no word of it any more.
    Play(2);
    EXPECT_THAT(output, Not(HasSubstr("could not be read")));
    EXPECT_EQ(Settings()["GlobalSaveData.corrupt.1"], damaged);
}

/// What the player owns, as a save holds it.
struct Owned {
    int level = 0;
    int coins = 0;
    /// Cards opened, and the copies of them all together.
    int cards = 0;
    int copies = 0;
    int roomLevels = 0;

    bool operator==(const Owned&) const = default;
};

void PrintTo(const Owned& owned, std::ostream* out) {
    *out << fmt::format("level {}, {} coins, {} cards in {} copies, room levels {}", owned.level, owned.coins,
                        owned.cards, owned.copies, owned.roomLevels);
}

/// The copies of all cards that a progress text holds; a count that was cut holds none.
int CopiesIn(const std::string& progress) {
    const std::regex count(R"("count":([0-9]+))");
    int copies = 0;
    for (auto found = std::sregex_iterator(progress.begin(), progress.end(), count); found != std::sregex_iterator();
         ++found) {
        copies += std::stoi((*found)[1].str());
    }
    return copies;
}

/// A player's progress damaged in one class's text at a time, under either method, as a disk or a hand may leave it.
class DamagedProgress : public DamagedData {
protected:
    static constexpr std::string_view PassPhrase = "seventeen letters";

    void Start(const std::string& method) {
        std::filesystem::remove_all(folder / "data");
        Use(method);
    }

    void Use(const std::string& method) {
        Configure("storage.json", {{"saveMethod", method}, {"storagePassPhrase", PassPhrase}});
        isFile = method == "File";
    }

    std::string TextOf(const std::string& saveKey) const {
        if (!isFile) {
            return Settings()[saveKey].get<std::string>();
        }
        return Tovarin::Utility::GenericUtilities::SaveFile::Peek(folder / "data" / (saveKey + ".bin"), PassPhrase)
            .value();
    }

    /// Writes the text as the game would, but without touching the last good copy.
    void StoreText(const std::string& saveKey, const std::string& text) const {
        if (!isFile) {
            Json settings = Settings();
            settings[saveKey] = text;
            Store("settings.json", settings.dump());
            return;
        }
        Engine::GuardedFile file(folder / "data" / (saveKey + ".bin"));
        Tovarin::Utility::GenericUtilities::SaveFile::Write(file, text, PassPhrase);
    }

    Owned Now() const {
        const std::string progress = TextOf("GlobalSaveData");
        const std::string room = TextOf("Jestrum.Idle.IdleSaveData");
        const auto number = [&progress](const char* member) {
            std::smatch found;
            const bool isFound =
                std::regex_search(progress, found, std::regex(fmt::format(R"("{}":(-?[0-9]+))", member)));
            return isFound ? std::stoi(found[1].str()) : -1;
        };
        Owned owned{.level = number("_level"), .coins = number("moneyAmount")};
        const std::regex card(R"("isOpened":true)");
        owned.cards = static_cast<int>(
            std::distance(std::sregex_iterator(progress.begin(), progress.end(), card), std::sregex_iterator()));
        owned.copies = CopiesIn(progress);
        const std::regex level(R"("level":([0-9]+))");
        for (auto found = std::sregex_iterator(room.begin(), room.end(), level); found != std::sregex_iterator();
             ++found) {
            owned.roomLevels += std::stoi((*found)[1].str());
        }
        return owned;
    }

    /// Plays on and kills the run once it has stored a level past the one stored now, or, where any store will do, once
    /// its first store has changed the progress; with no quit first, and where no store is under way, so that what the
    /// saves hold after it is what the next launch reads.
    void KillOnceItStores(bool isAnyStore = false) {
        const int playedTo = Now().level;
        const std::string progress = TextOf("GlobalSaveData");
        const auto hasStored = [&] {
            try {
                return isAnyStore ? TextOf("GlobalSaveData") != progress : StoredLevel() > playedTo;
            } catch (const std::exception&) {
                return false;
            }
        };
        Testing::Program bot(Command(20));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!hasStored()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run never stored\n" << bot.Output();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        StopWhereNothingIsStored(bot, folder / "data");
        bot.Signal(SIGKILL);
        EXPECT_EQ(bot.Wait(), 128 + SIGKILL) << bot.Output();
    }

    /// The level stored by now, or 0 while the file is between its two renames.
    int StoredLevel() const {
        try {
            return Now().level;
        } catch (const std::exception&) {
            return 0;
        }
    }

    std::size_t Loaded() const { return LaunchesLoaded(folder / "data"); }
    void AwaitLoaded(std::size_t before) const { Journey::AwaitLoaded(folder / "data", before); }
    std::string Launch(int signal) const { return LaunchAndEnd(signal, folder / "data"); }

    bool isFile = false;
};

std::function<std::string(std::string)> Replaced(std::string from, std::string to) {
    return [from = std::move(from), to = std::move(to)](std::string text) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
}

/// Cuts the first card entry that another follows short behind its last colon, so that its value and its closing mark
/// are lost.
std::string CardEntryCutBeforeItsClosingMark(std::string text) {
    std::smatch entry;
    const std::regex sound(R"re(("[0-9]+":\{"isOpened":true,"count":)[0-9]+\}(?=,"[0-9]+":\{))re");
    EXPECT_TRUE(std::regex_search(text, entry, sound)) << text;
    return entry.empty() ? text : text.replace(entry.position(0), entry.length(0), entry[1].str());
}

/// Gives a stored setting another value, or none.
std::function<void(const Engine::Path&)> StampSetTo(std::optional<Json> value) {
    return [value = std::move(value)](const Engine::Path& data) {
        Json settings = Engine::ReadJsonFile(data / "settings.json");
        if (value) {
            settings["SaveManager_Stamp_GlobalSaveData"] = *value;
        } else {
            ASSERT_EQ(settings.erase("SaveManager_Stamp_GlobalSaveData"), 1U);
        }
        Engine::FileSystem::Replace(data / "settings.json", settings.dump());
    };
}

/// Puts something that is no file in place of the stamp file.
std::function<void(const Engine::Path&)> StampFileMadeA(bool isPipe) {
    return [isPipe](const Engine::Path& data) {
        const Engine::Path stamp = data / "GlobalSaveData.stamp";
        ASSERT_TRUE(Engine::FileSystem::Exists(stamp));
        Engine::FileSystem::Remove(stamp);
        if (isPipe) {
            ASSERT_EQ(::mkfifo(stamp.c_str(), 0600), 0);
        } else {
            Engine::FileSystem::CreateFolder(stamp);
        }
    };
}

void StampFileRemoved(const Engine::Path& data) {
    ASSERT_TRUE(Engine::FileSystem::Exists(data / "GlobalSaveData.stamp"));
    Engine::FileSystem::Remove(data / "GlobalSaveData.stamp");
}

/// Gives the stamp file another content.
std::function<void(const Engine::Path&)> StampFileSetTo(std::string content) {
    return [content = std::move(content)](const Engine::Path& data) {
        ASSERT_TRUE(Engine::FileSystem::Exists(data / "GlobalSaveData.stamp"));
        Engine::FileSystem::Replace(data / "GlobalSaveData.stamp", content);
    };
}

/// The settings file as the progress was before its change of method.
void OlderSettingsBroughtBack(const Engine::Path& data) {
    Engine::FileSystem::Replace(data / "settings.json", Engine::FileSystem::Read(data / ".." / "older.json").value());
}

/// Coins that an earlier build's store gives.
constexpr int EarlierBuildCoins = 1000;

/// An earlier build plays on, by the method of the older copy: it stores the newest progress with more coins where the
/// older copy was, and puts the method on record. The build that stamped copies with counters stamps it there with the
/// other place's counter plus one (this build's stamps read as 0 to it); the build before stamps writes none, and the
/// stamp file is lost after it.
void EarlierBuildStores(const Engine::Path& data, bool isCounterBuild) {
    namespace SaveFiles = Tovarin::Utility::GenericUtilities;
    constexpr std::string_view PassPhrase = "seventeen letters";
    Json settings = Engine::ReadJsonFile(data / "settings.json");
    const bool isNewerInAFile = settings.value("SaveManager_LastSaveMethodType", 0) == 1;
    const Engine::Path bin = data / "GlobalSaveData.bin";
    std::string text;
    if (isNewerInAFile) {
        text = SaveFiles::SaveFile::Peek(bin, PassPhrase).value();
    } else {
        text = settings["GlobalSaveData"].get<std::string>();
    }
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(text, coins, std::regex(R"("moneyAmount":([0-9]+))")));
    text.replace(coins.position(1), coins.length(1), std::to_string(std::stoi(coins[1].str()) + EarlierBuildCoins));
    if (isNewerInAFile) {
        settings["GlobalSaveData"] = text;
        if (isCounterBuild) {
            settings["SaveManager_Stamp_GlobalSaveData"] = 1;
        }
        settings["SaveManager_LastSaveMethodType"] = 0;
    } else {
        Engine::GuardedFile file(bin);
        SaveFiles::SaveFile::Write(file, text, PassPhrase);
        if (isCounterBuild) {
            Engine::FileSystem::Replace(data / "GlobalSaveData.stamp", "1");
        }
        settings["SaveManager_LastSaveMethodType"] = 1;
    }
    Engine::FileSystem::Replace(data / "settings.json", settings.dump());
    if (!isCounterBuild) {
        ASSERT_TRUE(Engine::FileSystem::Exists(data / "GlobalSaveData.stamp"));
        Engine::FileSystem::Remove(data / "GlobalSaveData.stamp");
    }
}

void CounterBuildStores(const Engine::Path& data) {
    EarlierBuildStores(data, true);
}

void BuildBeforeStampsStoresAndTheStampFileIsLost(const Engine::Path& data) {
    EarlierBuildStores(data, false);
}

struct Damage {
    const char* what;
    const char* saveKey;
    std::function<std::string(std::string)> damage;
    /// A word of the warning that names what was passed over; nothing where the damage is met without a word, and a
    /// damaged text is then read whole.
    const char* named;
    /// Damages the stamps in place of the text, after the progress was made by the other method and moved.
    std::function<void(const Engine::Path& data)> damageStamps = {};
    /// What a store of an earlier build among the damage gives.
    int coinsGiven = 0;
    /// Whether the run that made the newer copy was killed at its first store, not ended by a quit.
    bool isKilledAfterAStore = false;
    /// Whether the last good copy is from two levels before the damaged text, so that what was gained since can come
    /// from the damaged text alone.
    bool isCopyOlder = false;
    /// Whether there is no last good copy beside the damaged text.
    bool isCopyGone = false;
};

const Damage Damages[] = {
    {"OneCardEntryCut", "GlobalSaveData", Replaced(R"("isOpened":true,"count":1})", R"("isOpened":true,"count":})"),
     "CollectedCardDictionary"},
    {"AQuoteThatLostItsEnd", "GlobalSaveData", Replaced(R"("UserRank":)", R"("UserRank:)"), "UserRank"},
    {"ARenamedKey", "GlobalSaveData", Replaced("realLevelCount", "realLevelCounT"), "realLevelCount"},
    {"ATextThatIsNoObject", "GlobalSaveData", [](const std::string&) { return std::string("[1]"); }, "_level"},
    {"OneEntryCutDeepInTheRoom", "Jestrum.Idle.IdleSaveData", Replaced(R"("level":1})", R"("level":})"),
     "UnlockablesData"},
    {"ACardEntryCutAndASecondBreakLater",
     "GlobalSaveData",
     [](std::string text) {
         return Replaced(R"("LastGameType":)",
                         R"("LastGameType:)")(Replaced(R"("isOpened":true)", R"("isOpened:true)")(std::move(text)));
     },
     "CollectedCardDictionary",
     {},
     0,
     false,
     true},
    {"ACardEntryCutBeforeItsClosingMark",
     "GlobalSaveData",
     CardEntryCutBeforeItsClosingMark,
     R"(CollectedCardDictionary[")",
     {},
     0,
     false,
     true},
    {"ACardEntryCutBeforeItsClosingMarkWithNoLastGoodCopy",
     "GlobalSaveData",
     CardEntryCutBeforeItsClosingMark,
     R"(CollectedCardDictionary[")",
     {},
     0,
     false,
     false,
     true},
    {"AByteOrderMarkBeforeTheText", "GlobalSaveData",
     [](const std::string& text) { return std::string(Engine::ByteOrderMark) + text; }, ""},
    {"AStampAtTheTopOfItsRange", "GlobalSaveData", {}, "", StampSetTo(2147483647)},
    {"ANegativeStamp", "GlobalSaveData", {}, "", StampSetTo(-5)},
    {"AStampOfText", "GlobalSaveData", {}, "", StampSetTo("newest|of all")},
    {"ADeletedStampKey", "GlobalSaveData", {}, "", StampSetTo(std::nullopt)},
    {"ADeletedStampKeyAfterAKill", "GlobalSaveData", {}, "", StampSetTo(std::nullopt), 0, true},
    {"APipeForAStampFile",
     "GlobalSaveData",
     {},
     "The stamp of the save GlobalSaveData is unreadable",
     StampFileMadeA(true)},
    {"AFolderForAStampFile",
     "GlobalSaveData",
     {},
     "The stamp of the save GlobalSaveData is unreadable",
     StampFileMadeA(false)},
    {"AStampFileAtTheTopOfItsRange", "GlobalSaveData", {}, "", StampFileSetTo("2147483647")},
    {"AMissingStampFile", "GlobalSaveData", {}, "", StampFileRemoved},
    {"AStampKeyOfACountAlone", "GlobalSaveData", {}, "", StampSetTo("named=5")},
    {"AStampFileOfACountAtItsTop", "GlobalSaveData", {}, "", StampFileSetTo("named=999999999999999999")},
    {"AnOlderSettingsFileBroughtBack", "GlobalSaveData", {}, "", OlderSettingsBroughtBack},
    {"TheCounterBuildsStore", "GlobalSaveData", {}, "", CounterBuildStores, EarlierBuildCoins},
    {"TheStoreOfTheBuildBeforeStampsThenAMissingStampFile",
     "GlobalSaveData",
     {},
     "",
     BuildBeforeStampsStoresAndTheStampFileIsLost,
     EarlierBuildCoins},
};

class EachDamage : public DamagedProgress, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(EachDamage, CostsNothingThatThePlayerOwnedThroughAQuitAKillAndTheLaunchAfter) {
    const auto& [method, index] = GetParam();
    const auto& [what, saveKey, damage, named, damageStamps, coinsGiven, isKilledAfterAStore, isCopyOlder, isCopyGone] =
        Damages[index];
    if (std::string_view(what) == "AnOlderSettingsFileBroughtBack" && std::string_view(method) == "StoredSettings") {
        GTEST_SKIP() << "settings brought back take their newest copy along; only a copy in a file can outlive them";
    }
    if (damageStamps) {
        // The newer copy is made by the method, after the older by the other one.
        Start(std::string_view(method) == "File" ? "StoredSettings" : "File");
        Play(3);
        Engine::FileSystem::Replace(folder / "older.json", Engine::FileSystem::Read(SettingsFile()).value());
        Use(method);
        Play(1);
    } else {
        Start(method);
        Play(isCopyOlder ? 1 : 3);
    }
    const Engine::Path stored = isFile ? folder / "data" / (std::string(saveKey) + ".bin") : SettingsFile();
    std::optional<std::string> older;
    int olderCards = 0;
    if (isCopyOlder) {
        older = Engine::FileSystem::Read(stored);
        olderCards = Now().cards;
        Play(2);
    }
    if (isKilledAfterAStore) {
        KillOnceItStores(true);
    } else {
        // This run stores the same progress again on leaving, which keeps the file that held it.
        Play(0);
    }
    Owned before = Now();
    ASSERT_GT(before.cards, 1);

    if (damageStamps) {
        damageStamps(folder / "data");
        before.coins += coinsGiven;
    } else {
        const std::string whole = TextOf(saveKey);
        const std::string damaged = damage(whole);
        StoreText(saveKey, damaged);
        if (isCopyGone) {
            // With no copy to bring it back, a count that was cut is lost, and only that.
            before.copies -= CopiesIn(whole) - CopiesIn(damaged);
        }
    }
    if (isCopyOlder) {
        Engine::FileSystem::Replace(Engine::FileSystem::LastGoodCopy(stored), older.value());
        ASSERT_LT(olderCards, before.cards) << "no card was gained since the copy";
    }
    if (isCopyGone) {
        Engine::FileSystem::Remove(Engine::FileSystem::LastGoodCopy(stored));
    }
    const std::string first = Launch(SIGTERM);
    if (*named != '\0') {
        EXPECT_THAT(first, HasSubstr(named));
        // Reading went on behind what was passed over, to the end of the text.
        EXPECT_THAT(first, Not(HasSubstr("from byte")));
    } else if (damage) {
        EXPECT_THAT(first, Not(HasSubstr("could not be read")));
    }
    EXPECT_EQ(Now(), before);
    Launch(SIGKILL);
    EXPECT_EQ(Now(), before);
    EXPECT_THAT(Launch(SIGTERM), Not(HasSubstr("could not be read")));
    EXPECT_EQ(Now(), before);

    // Played on, and killed while it plays, once that run has stored a level: nothing owned before is lost.
    Play(1);
    KillOnceItStores();
    Play(0);
    const Owned after = Now();
    EXPECT_GT(after.level, before.level);
    EXPECT_GE(after.cards, before.cards);
    EXPECT_GE(after.copies, before.copies);
    EXPECT_GE(after.roomLevels, before.roomLevels);
    EXPECT_THAT(output, Not(HasSubstr("could not be read")));
}

INSTANTIATE_TEST_SUITE_P(DamagedProgress, EachDamage,
                         testing::Combine(testing::Values("StoredSettings", "File"),
                                          testing::Range(0, static_cast<int>(std::size(Damages)))),
                         [](const testing::TestParamInfo<EachDamage::ParamType>& info) {
                             return fmt::format("{}By{}", Damages[std::get<1>(info.param)].what,
                                                std::get<0>(info.param));
                         });

/// The settings as a hand or another program may leave them beside their intact last good copy: a class stored as a
/// number or a boolean, and the values that make things happen once (the first session, the sign-up, a counter's
/// milestones, the user id and the first-open time) of no stored type. Each comes from the copy: through a quit, a kill
/// and the launch after, the progress is the same, the user keeps one id, and no first session is told again.
TEST_F(DamagedProgress, SettingsOfTheWrongKindComeFromTheirLastGoodCopyAndNothingIsToldTwice) {
    const std::vector<const char*> onceOnly = {"MarketingSDK_AnalyticsFirstSessionFlag", "Ventrix_IsSignedUpKey",
                                               "RewardedCount", "MarketingSDK_EncryptedUserID",
                                               "TimeManager_FirstOpenUnixSeconds"};
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, Json>>>> rows = {
        {"a class stored as a number", {{"GlobalSaveData", 5}}},
        {"a class stored as a boolean", {{"GlobalSaveData", true}}},
        {"a class stored as a list", {{"GlobalSaveData", Json::array({1})}}},
        {"values told once of no stored type",
         {{onceOnly[0], true}, {onceOnly[1], true}, {onceOnly[2], true}, {onceOnly[3], true}, {onceOnly[4], true}}},
        // Each read by its own reader, which takes another kind: the SDK's user id and first session, the analytics
        // client's sign-up, the save system's record of its method.
        {"values of another kind than their readers take",
         {{onceOnly[3], 5}, {onceOnly[0], "1"}, {onceOnly[1], 1.5}, {"SaveManager_LastSaveMethodType", "0"}}},
    };
    const auto firstSessions = [this] {
        int count = 0;
        for (const Engine::FileEntry& log : Engine::FileSystem::List(folder / "data" / "services")) {
            const std::string text = Engine::FileSystem::Read(log.path).value_or("");
            for (std::size_t at = text.find("\"FirstSession\""); at != std::string::npos;
                 at = text.find("\"FirstSession\"", at + 1)) {
                ++count;
            }
        }
        return count;
    };
    for (const auto& [what, members] : rows) {
        SCOPED_TRACE(what);
        Start("StoredSettings");
        Play(3);
        Play(0);
        const Owned before = Now();
        const Json sound = Settings();
        const int told = firstSessions();
        ASSERT_GT(told, 0);
        ASSERT_EQ(LevelOfTheLastGoodCopy(), before.level);
        for (const char* key : onceOnly) {
            ASSERT_TRUE(sound.contains(key)) << key;
        }

        Json settings = sound;
        for (const auto& [key, value] : members) {
            settings[key] = value;
        }
        Store("settings.json", settings.dump());
        const auto expectKept = [&] {
            EXPECT_EQ(Now(), before);
            const Json now = Settings();
            for (const char* key : onceOnly) {
                EXPECT_EQ(now[key], sound[key]) << key;
            }
            EXPECT_EQ(firstSessions(), told);
        };
        const std::string first = Launch(SIGTERM);
        EXPECT_THAT(first, HasSubstr(members.front().first));
        expectKept();
        Launch(SIGKILL);
        expectKept();
        Launch(SIGTERM);
        expectKept();

        Play(1);
        EXPECT_GT(Now().level, before.level);
        EXPECT_EQ(firstSessions(), told);
        EXPECT_EQ(Settings()[onceOnly[3]], sound[onceOnly[3]]);
    }
}

/// A string in the settings that is no save breaks, beside a last good copy two levels older: only that member comes
/// from the copy, and what the levels since gave stays, through a quit, a kill and the launch after.
TEST_F(DamagedProgress, ABrokenStringInTheSettingsCostsOnlyItsMember) {
    const std::vector<std::pair<const char*, const char*>> damages = {
        {"its closing quote lost", "$1"},
        {"a byte that is no UTF-8", "$1\xFF\""},
    };
    for (const auto& [what, replacement] : damages) {
        SCOPED_TRACE(what);
        Start("StoredSettings");
        Play(1);
        const std::string older = Engine::FileSystem::Read(SettingsFile()).value();
        Play(2);
        Play(0);
        const Owned before = Now();
        const Json sound = Settings();
        ASSERT_TRUE(sound.contains("INSTALLED_STORENAME"));
        Engine::FileSystem::Replace(Engine::FileSystem::LastGoodCopy(SettingsFile()), older);
        ASSERT_LT(LevelOfTheLastGoodCopy(), before.level);

        const std::string text = Engine::FileSystem::Read(SettingsFile()).value();
        const std::string broken =
            std::regex_replace(text, std::regex(R"re(("INSTALLED_STORENAME": "[^"]*)")re"), replacement);
        ASSERT_NE(broken, text);
        Store("settings.json", broken);

        EXPECT_THAT(Launch(SIGTERM), HasSubstr("which came from their last good copy: INSTALLED_STORENAME."));
        EXPECT_EQ(Now(), before);
        Launch(SIGKILL);
        EXPECT_EQ(Now(), before);
        Launch(SIGTERM);
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(Settings()["INSTALLED_STORENAME"], sound["INSTALLED_STORENAME"]);
        Play(1);
        EXPECT_GT(Now().level, before.level);
    }
}

/// A room stored past what the content has (the index past the last room, the table past its top level, more stools
/// than any room has places for) is held once, as it is loaded, under either method: each value named once, the held
/// room stored by that run, and through a quit, a kill and the launch after the room, its upgrades, the coins and the
/// cards stay as held, and play goes on from there.
TEST_F(DamagedProgress, ARoomStoredPastItsContentIsHeldOnceAndStaysSoThroughAQuitAKillAndTheLaunchAfter) {
    const auto member = [](const std::string& room, const std::string& pattern) {
        std::smatch found;
        return std::regex_search(room, found, std::regex(pattern)) ? std::stoi(found[1].str()) : -1;
    };
    constexpr const char* Index = R"("CurrentIdleEnvironmentIndex":(-?[0-9]+))";
    constexpr const char* Table = R"("10":\{"id":10,"level":(-?[0-9]+)\})";
    constexpr const char* Stools = R"("StoolCount":(-?[0-9]+))";
    for (const std::string method : {"StoredSettings", "File"}) {
        SCOPED_TRACE(method);
        Start(method);
        Play(3);
        Play(0);
        std::string room = TextOf("Jestrum.Idle.IdleSaveData");
        const int tableLevel = member(room, Table);
        ASSERT_EQ(member(room, Index), 0) << room;
        ASSERT_GE(tableLevel, 1) << room;
        ASSERT_GE(member(room, Stools), 4) << room;
        Owned held = Now();
        held.roomLevels += 3 - tableLevel;

        room = std::regex_replace(room, std::regex(Index), R"("CurrentIdleEnvironmentIndex":3)");
        room = std::regex_replace(room, std::regex(Table), R"("10":{"id":10,"level":4})");
        room = std::regex_replace(room, std::regex(Stools), R"("StoolCount":7)");
        StoreText("Jestrum.Idle.IdleSaveData", room);

        const std::string first = Launch(SIGTERM);
        const std::vector<std::string_view> lines = Engine::SplitText(first, '\n');
        for (const char* field : {"CurrentIdleEnvironmentIndex", "UnlockablesData[10].level", "StoolCount"}) {
            const std::string key = fmt::format("\"Jestrum.Idle.IdleSaveData.{}\" = ", field);
            EXPECT_EQ(std::ranges::count_if(
                          lines, [&](std::string_view line) { return line.find(key) != std::string_view::npos; }),
                      1)
                << field << "\n"
                << first;
        }
        const auto expectHeld = [&] {
            const std::string stored = TextOf("Jestrum.Idle.IdleSaveData");
            EXPECT_EQ(member(stored, Index), 2) << stored;
            EXPECT_EQ(member(stored, Table), 3) << stored;
            EXPECT_EQ(member(stored, Stools), 6) << stored;
            EXPECT_EQ(Now(), held);
        };
        expectHeld();
        for (const int signal : {SIGKILL, SIGTERM}) {
            EXPECT_THAT(Launch(signal), Not(HasSubstr("lies outside"))) << signal;
            expectHeld();
        }

        // Played on in the held room, and killed once that run has stored a level.
        Play(1);
        KillOnceItStores();
        Play(0);
        const Owned after = Now();
        EXPECT_GT(after.level, held.level);
        EXPECT_GE(after.cards, held.cards);
        EXPECT_GE(after.copies, held.copies);
        EXPECT_GE(after.roomLevels, held.roomLevels);
        EXPECT_EQ(member(TextOf("Jestrum.Idle.IdleSaveData"), Index), 2);
    }
}

/// The save files brought back by hand as they were, stamps and all, after the progress went on by the settings and
/// then by the files again: what the settings hold stays, under either method, through a quit, a kill and the launch
/// after.
/// With the stamp files they had then, or without any: the settings' stamp names the file copies written beside them.
class OlderSaveFiles : public DamagedProgress, public testing::WithParamInterface<bool /*isStampBroughtBack*/> {};

TEST_P(OlderSaveFiles, BroughtBackHideNoNewerProgressInTheSettings) {
    const Engine::Path data = folder / "data";
    const bool isStampBroughtBack = GetParam();
    std::vector<std::string> kept = {"GlobalSaveData.bin", "Jestrum.Idle.IdleSaveData.bin"};
    if (isStampBroughtBack) {
        kept.insert(kept.end(), {"GlobalSaveData.stamp", "Jestrum.Idle.IdleSaveData.stamp"});
    }
    Start("File");
    Play(2);
    Use("StoredSettings");
    Play(1);
    Use("File");
    Play(1);
    std::map<std::string, std::optional<std::string>> older;
    for (const std::string& name : kept) {
        older[name] = Engine::FileSystem::Read(data / name);
    }
    Play(1);
    Use("StoredSettings");
    Play(1);
    const Owned before = Now();
    // Lost with the files.
    Use("File");
    Play(1);
    for (const auto& [name, bytes] : older) {
        if (bytes) {
            Engine::FileSystem::Replace(data / name, *bytes);
        } else if (Engine::FileSystem::Exists(data / name)) {
            Engine::FileSystem::Remove(data / name);
        }
    }
    if (isStampBroughtBack) {
        ASSERT_TRUE(older.at("GlobalSaveData.stamp").has_value());
    } else {
        for (const std::string stamp : {"GlobalSaveData.stamp", "Jestrum.Idle.IdleSaveData.stamp"}) {
            Engine::FileSystem::Remove(data / stamp);
        }
    }

    for (const char* method : {"File", "StoredSettings"}) {
        SCOPED_TRACE(method);
        Use(method);
        for (const int signal : {SIGTERM, SIGKILL, SIGTERM}) {
            Launch(signal);
            EXPECT_EQ(Now(), before) << signal;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DamagedProgress, OlderSaveFiles, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithTheirStamps" : "WithoutAnyStamp";
                         });

TEST_F(DamagedData, ABonusTypeThatNamesNoneStillLeadsToABonusLevel) {
    Play(1);
    DamageProgress("CurrentBonusLevelType", "7");
    DamageProgress("CurrentStep", "0");
    DamageProgress("CurrentPackIndex", "0");
    // Without a last good copy to give the type, it reads as its default.
    Engine::FileSystem::Remove(Engine::FileSystem::LastGoodCopy(SettingsFile()));

    // The first pack fills in one step, and the meter's routine used to stop there for good.
    const Json report = Play(2);
    EXPECT_THAT(output, HasSubstr("passed over: CurrentBonusLevelType."));
    EXPECT_EQ(report["games"].value("PackSelectionGame", 0), 1) << report.dump();
    EXPECT_EQ(StoredMember("CurrentPackIndex"), "1");
    EXPECT_EQ(StoredMember("CurrentBonusLevelType"), "Scratch");
}

TEST_F(DamagedData, AForeignValueInTheSettingsCostsOnlyItself) {
    Play(2);
    const int level = LevelOfTheNextRun();

    Json settings = Settings();
    settings["IsShownRateUs"] = true;
    settings["Unused"] = {{"a", 1e300}};
    Store("settings.json", settings.dump());

    EXPECT_EQ(LevelOfTheNextRun(), level);
    EXPECT_THAT(output, HasSubstr("IsShownRateUs"));
    EXPECT_THAT(output, HasSubstr("Unused"));
    EXPECT_TRUE(Engine::ReadJsonFile(folder / "data" / "settings.json.corrupt.1")["IsShownRateUs"].get<bool>());
}

TEST_F(DamagedData, OneBadByteTwiceInARowCostsOnlyItsMember) {
    Play(3);
    std::vector<std::string> damaged;
    for (const int time : {1, 2}) {
        SCOPED_TRACE(time);
        const int level = std::stoi(StoredMember("_level"));

        // A byte that is no UTF-8, inside a text of the file that is no save.
        std::string text = Engine::FileSystem::Read(SettingsFile()).value();
        const std::string member = R"("INSTALLED_STORENAME": ")";
        ASSERT_NE(text.find(member), std::string::npos) << text;
        text.insert(text.find(member) + member.size(), "\xFF");
        Store("settings.json", text);
        damaged.push_back(text);

        // The member costs itself alone, with no error: the rest, the progress too, is read from the file.
        EXPECT_EQ(Play(1)["first_level"], level);
        EXPECT_THAT(output, HasSubstr(fmt::format("which came from their last good copy: INSTALLED_STORENAME. The "
                                                  "file as found was kept as {}.corrupt.{}",
                                                  SettingsFile().string(), time)));
    }

    const std::vector<Engine::Path> kept = Engine::FileSystem::KeptCopies(SettingsFile());
    ASSERT_EQ(kept.size(), damaged.size());
    for (std::size_t index = 0; index < kept.size(); ++index) {
        EXPECT_EQ(Engine::FileSystem::Read(kept[index]), damaged[index]);
    }
}

TEST_F(DamagedData, SettingsNearTheirBoundThatGrowInARunStillStoreTheProgress) {
    Play(2);

    // Damaged texts kept aside by earlier launches fill the settings to just under their bound, in the game's layout;
    // the run grows them as it keeps its remote values again.
    Json settings = Settings();
    ASSERT_EQ(settings.erase("LocalFirebase_ActiveRemoteValues"), 1U);
    settings["GlobalSaveData.corrupt.1"] = std::string(Engine::GuardedFile::LargestFile / 2, 'a');
    settings["GlobalSaveData.corrupt.2"] = "";
    const std::size_t rest = settings.dump(1).size() + 1;
    settings["GlobalSaveData.corrupt.2"] = std::string(Engine::GuardedFile::LargestFile - rest - 16, 'b');
    Store("settings.json", settings.dump(1) + "\n");
    ASSERT_EQ(std::filesystem::file_size(SettingsFile()), Engine::GuardedFile::LargestFile - 16);

    const int first = Play(2)["first_level"];
    EXPECT_THAT(output, HasSubstr("GlobalSaveData.corrupt.1 is not kept for the next launch"));
    EXPECT_LE(std::filesystem::file_size(SettingsFile()), Engine::GuardedFile::LargestFile);
    EXPECT_FALSE(Settings().contains("GlobalSaveData.corrupt.1"));
    EXPECT_TRUE(Settings().contains("GlobalSaveData.corrupt.2"));
    // The remote values gave way before any kept text: they are fetched again.
    EXPECT_FALSE(Settings().contains("LocalFirebase_ActiveRemoteValues"));
    const int next = LevelOfTheNextRun();
    EXPECT_GT(next, first);
    EXPECT_EQ(LevelOfTheNextRun(), next);
}

TEST_F(DamagedData, ACutSaveFileGivesWayToItsLastGoodCopy) {
    Configure("storage.json", {{"saveMethod", "File"}});
    Play(3);
    // This run stores the same progress again on leaving, which keeps the file that held it.
    const int level = LevelOfTheNextRun();
    ASSERT_GT(level, 1);

    const std::string bytes = Engine::FileSystem::Read(folder / "data" / "GlobalSaveData.bin").value();
    Store("GlobalSaveData.bin", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(Play(0, {"kept aside as GlobalSaveData.bin.corrupt.1; its last good copy was loaded"})["first_level"],
              level);
    EXPECT_EQ(Engine::FileSystem::Read(folder / "data" / "GlobalSaveData.bin.corrupt.1"),
              bytes.substr(0, bytes.size() / 2));
}

TEST_F(DamagedData, APipeInPlaceOfTheSettingsIsRefusedAtOnce) {
    Play(2);
    const int level = LevelOfTheLastGoodCopy();
    const auto putPipe = [this] {
        Engine::FileSystem::Remove(SettingsFile());
        ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    };
    const std::string refusal = "settings.json: it is a named pipe, not a plain file";

    // The bot's run takes the last good copy and plays on.
    putPipe();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Play(0, {refusal})["first_level"], level);
    const std::chrono::duration<double> botRun = std::chrono::steady_clock::now() - start;
    std::cout << "A run of the bot with a pipe in place of the settings took " << botRun.count() << " s\n";
    EXPECT_EQ(std::filesystem::symlink_status(folder / "data" / "settings.json.corrupt.1").type(),
              std::filesystem::file_type::fifo);

    // The game says so as soon as it starts, and a termination still ends it.
    putPipe();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Program game({Program::Built("jestrum"), "--data-dir", folder / "data", "--config", folder / "config"});
    const auto launched = std::chrono::steady_clock::now();
    bool isRefused = false;
    while (!isRefused && std::chrono::steady_clock::now() - launched < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        isRefused = game.Output().find(refusal) != std::string::npos;
    }
    const std::chrono::duration<double> untilRefused = std::chrono::steady_clock::now() - launched;
    std::cout << "The game named the pipe " << untilRefused.count() << " s after its launch\n";
    EXPECT_TRUE(isRefused) << game.Output();

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_EQ(Engine::FileSystem::KeptCopies(SettingsFile()).size(), 2U);
}

/// What a launch finds in the data folder, left there by a kill, another program or a hand, each met by the one rule
/// for it: numbered names count on without wrapping, a kill's temporary files go, counts hold at their top, every file
/// of the event cache is one, and no link is followed. Each is found at two launches in a row.
TEST_F(DamagedData, WhatALaunchFindsInTheDataFolderIsMetByTheRuleForItTwice) {
    const Engine::Path data = folder / "data";
    const Engine::Path events = data / "VentrixCache" / "Events";
    const auto read = [&](const Engine::Path& file) { return Engine::FileSystem::Read(file); };
    struct Row {
        std::string name;
        std::function<void()> damage;
        std::vector<std::string> errors;
        std::function<void()> check;
    };
    const std::string top = "settings.json.corrupt.18446744073709551615";
    const std::string highest = "settings.json.corrupt.999999999999999999";
    const Row rows[] = {
        {"a kept copy at the top of its numbering",
         [&] {
             Store(top, "top");
             Store("settings.json", "[");
         },
         {"are unreadable and were kept aside as settings.json.corrupt.1"},
         [&] {
             EXPECT_EQ(read(data / top), "top");
             EXPECT_EQ(read(data / "settings.json.corrupt.1"), "[");
             EXPECT_FALSE(Engine::FileSystem::Exists(data / "settings.json.corrupt.0"));
         }},
        {"a kept copy at the top of the numbering that the program reads",
         [&] {
             Store(highest, "highest");
             Store("settings.json", "[");
         },
         {"are unreadable and were kept aside as settings.json.corrupt.1"},
         [&] {
             EXPECT_EQ(read(data / highest), "highest");
             EXPECT_EQ(read(data / "settings.json.corrupt.1"), "[");
             EXPECT_EQ(Engine::FileSystem::KeptCopies(data / "settings.json").size(), 2U);
         }},
        {"the temporary files of a kill",
         [&] {
             Store(".settings.json.4242.tmp", "{}");
             Store(".GlobalSaveData.bin.4242.tmp", "x");
             Store("VentrixCache/.damaged_events.corrupt.4242.tmp", "x");
             // Named as a kill's leftover, of files the game does not keep: a player's own.
             Store(".notes.4242.tmp", "a player's own");
             Store("VentrixCache/.notes.4242.tmp", "a player's own");
         },
         {},
         [&] {
             for (const char* left : {".settings.json.4242.tmp", ".GlobalSaveData.bin.4242.tmp",
                                      "VentrixCache/.damaged_events.corrupt.4242.tmp"}) {
                 EXPECT_FALSE(Engine::FileSystem::Exists(data / left)) << left;
             }
             EXPECT_EQ(read(data / ".notes.4242.tmp"), "a player's own");
             EXPECT_EQ(read(data / "VentrixCache/.notes.4242.tmp"), "a player's own");
         }},
        {"counts beyond the whole numbers of the settings, and as reals",
         [&] {
             Json settings = Settings();
             settings["VENTRIX_LAUNCHCOUNT"] = 5'000'000'000;
             settings["VENTRIX_SESSIONCOUNT"] = 12.5;
             Store("settings.json", settings.dump());
         },
         {},
         [&] {
             EXPECT_EQ(Settings()["VENTRIX_LAUNCHCOUNT"], 1'000'000'000);
             EXPECT_GT(Settings()["VENTRIX_SESSIONCOUNT"], 12);
         }},
        {"counts written as texts, which count on from the number they write",
         [&] {
             Json settings = Settings();
             settings["VENTRIX_LAUNCHCOUNT"] = "40";
             settings["VENTRIX_SESSIONCOUNT"] = "12";
             Store("settings.json", settings.dump());
         },
         {},
         [&] {
             // One more at each of the two launches that follow.
             EXPECT_THAT(Settings()["VENTRIX_LAUNCHCOUNT"].get<int>(),
                         testing::AllOf(testing::Ge(41), testing::Le(42)));
             EXPECT_THAT(Settings()["VENTRIX_SESSIONCOUNT"].get<int>(),
                         testing::AllOf(testing::Ge(13), testing::Le(14)));
         }},
        {"cache files under names that the cache does not give",
         [&] {
             // So that the cache's warnings are in the output.
             Configure("MarketingSettings.json", {{"LogLevel", "Warning"}});
             Store("VentrixCache/Events/events_0001.dat", "first\n");
             Store("VentrixCache/Events/notes.txt", "second\n");
             Store("VentrixCache/Events/.hidden", "third\n");
         },
         {},
         [&, launches = 0, hiddenTold = 0L]() mutable {
             // Each is kept under its own name until it is sent (which the delivery tests follow), and is told of
             // at no launch; only what is no cache file is, once, as it goes.
             EXPECT_EQ(read(events / "events_0001.dat"), "first\n");
             EXPECT_EQ(read(events / "notes.txt"), "second\n");
             EXPECT_FALSE(Engine::FileSystem::Exists(events / ".hidden"));
             EXPECT_THAT(output, Not(HasSubstr("events_0001.dat")));
             EXPECT_THAT(output, Not(HasSubstr("notes.txt")));
             hiddenTold += std::ranges::count(Engine::SplitText(output, '\n'), true, [](std::string_view line) {
                 return line.find("-> .hidden") != std::string_view::npos;
             });
             if (++launches == 2) {
                 EXPECT_EQ(hiddenTold, 1);
             }
         }},
        {"links where the game keeps its files",
         [&] {
             Engine::FileSystem::Replace(folder / "outside.json", R"({"VENTRIX_LAUNCHCOUNT": 77})");
             Engine::FileSystem::Replace(folder / "elsewhere" / "Events" / "mine.txt", "a player's own");
             std::filesystem::remove(data / ".lock");
             std::filesystem::create_symlink(folder / "lock target", data / ".lock");
             std::filesystem::remove(data / "settings.json");
             std::filesystem::create_symlink(folder / "outside.json", data / "settings.json");
             std::filesystem::remove_all(data / "VentrixCache");
             std::filesystem::create_symlink(folder / "elsewhere", data / "VentrixCache");
         },
         {".lock is no plain file", "settings.json: it is a link",
          "was a link; it was kept aside as VentrixCache.corrupt.1"},
         [&] {
             EXPECT_FALSE(Engine::FileSystem::Exists(folder / "lock target"));
             EXPECT_EQ(read(folder / "outside.json"), R"({"VENTRIX_LAUNCHCOUNT": 77})");
             EXPECT_NE(Settings()["VENTRIX_LAUNCHCOUNT"], 78);
             EXPECT_EQ(Engine::FileSystem::List(folder / "elsewhere" / "Events").size(), 1U);
             EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(data / "VentrixCache")));
         }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(data);
        Play(0);
        row.damage();
        Play(0, row.errors);
        row.check();
        Play(0);
        row.check();
    }
}

TEST_F(DamagedData, TheGameTightensAndTidiesOnlyWhatItKeepsAndNothingOfTheUsersThatLooksLikeIt) {
    // A data folder of the user's, the home folder say, which the game shares with files of the user's own.
    const Engine::Path data = folder / "data";
    Configure("storage.json", {{"saveMethod", "File"}});
    Play(1);
    ::chmod(data.c_str(), 0775);
    const std::set<std::string> foreignFiles = {
        "disk.bin", ".disk.bin.3.tmp", "disk.bin.last-good", "notes.stamp", "x.corrupt.1", ".notes.txt.77.tmp",
        "GlobalSaveData.bin.notes", "docs/GlobalSaveData.bin", "docs/.settings.json.5.tmp", "backup.bin/settings.json",
        // Beside the game's own, at names that no writer of its gives.
        ".VentrixCache.3.tmp", ".services.4.tmp", "..lock.5.tmp", ".lock.last-good", "saves.journal.last-good",
        "GlobalSaveData.stamp.last-good", "notifications.bin.last-good", "notifications.bin.last-good.last-good",
        // A sender's message on its way into the inbox.
        "services/inbox/.m.json.3.tmp",
        // In the services folder, beside the journals.
        "services/notes.txt", "services/firebase.jsonl.notes", "services/mine/notes.txt",
        // In the cache folder, beside the events: no name that the cacher keeps there.
        "VentrixCache/note.txt", "VentrixCache/.note.txt.3.tmp", "VentrixCache/damaged_events.corrupt.notes",
        "VentrixCache/mine/note.txt"};
    const std::set<std::string> foreignFolders = {"docs", "backup.bin", "services/inbox", "services/mine",
                                                  "VentrixCache/mine"};
    for (const std::string& file : foreignFiles) {
        Store(file, "the user's " + file);
    }
    Engine::FileSystem::Replace(folder / "outside", "the user's");
    std::filesystem::create_symlink(folder / "outside", data / "shared.bin");
    const auto isForeign = [&](const std::string& name) {
        return foreignFiles.contains(name) || foreignFolders.contains(name) || name == "shared.bin";
    };
    // Made by the user's tools: open to the group and to others, as is the link's target.
    for (const std::string& name : foreignFolders) {
        ::chmod((data / name).c_str(), 0775);
    }
    for (const std::string& file : foreignFiles) {
        ::chmod((data / file).c_str(), 0664);
    }
    ::chmod((folder / "outside").c_str(), 0664);

    // The game's own, by their names relative to the data folder: every file and folder but the user's.
    const auto ownEntries = [&] {
        std::vector<std::pair<std::string, bool /*isFolder*/>> own;
        for (auto entry = std::filesystem::recursive_directory_iterator(data);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            const std::string name = entry->path().lexically_relative(data).string();
            if (isForeign(name)) {
                entry.disable_recursion_pending();
                continue;
            }
            own.emplace_back(name, entry->is_directory());
        }
        return own;
    };
    const std::vector<std::string> leftovers = {".settings.json.4242.tmp",
                                                ".GlobalSaveData.bin.4242.tmp",
                                                ".GlobalSaveData.stamp.4242.tmp",
                                                ".Jestrum.Idle.IdleSaveData.bin.corrupt.2.4242.tmp",
                                                "services/.firebase.jsonl.4242.tmp",
                                                "VentrixCache/.damaged_events.corrupt.4242.tmp",
                                                "VentrixCache/.events_7.dat.corrupt.4242.tmp"};
    const std::vector<std::string> keptCopies = {
        "GlobalSaveData.bin.corrupt.1", "GlobalSaveData.bin.last-good.corrupt.1", "GlobalSaveData.stamp.corrupt.1",
        "settings.json.corrupt.1", "notifications.bin.corrupt.1",
        // The cacher's, of an event file and of its damaged lines.
        "VentrixCache/events_7.dat.corrupt.2", "VentrixCache/damaged_events.corrupt.corrupt.1"};

    const std::pair<const char*, std::function<void()>> runs[] = {
        {"a level played", [&] { Play(1); }},
        {"the game launched and quit", [&] { LaunchAndEnd(SIGTERM, data); }},
    };
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        // As an earlier version left them: open to others, with what a kill cut short.
        for (const auto& [own, isFolder] : ownEntries()) {
            ::chmod((data / own).c_str(), isFolder ? 0775 : 0664);
        }
        for (const std::string& file : leftovers) {
            Store(file, "cut short");
            ::chmod((data / file).c_str(), 0664);
        }
        for (const std::string& file : keptCopies) {
            Store(file, "kept aside");
            ::chmod((data / file).c_str(), 0664);
        }

        run();

        for (const std::string& file : leftovers) {
            EXPECT_FALSE(Engine::FileSystem::Exists(data / file)) << file;
        }
        for (const std::string& file : keptCopies) {
            EXPECT_EQ(Engine::FileSystem::Read(data / file), "kept aside") << file;
        }
        const auto own = ownEntries();
        ASSERT_GT(own.size(), 10U);
        for (const auto& [entry, isFolder] : own) {
            EXPECT_EQ(ModeOf(data / entry), isFolder ? 0700 : 0600) << entry;
        }
        for (const std::string& file : foreignFiles) {
            EXPECT_EQ(ModeOf(data / file), 0664) << file;
            EXPECT_EQ(Engine::FileSystem::Read(data / file), "the user's " + file);
        }
        for (const std::string& name : foreignFolders) {
            EXPECT_EQ(ModeOf(data / name), 0775) << name;
        }
        EXPECT_EQ(ModeOf(data), 0775) << "the folder itself is the user's";
        EXPECT_TRUE(std::filesystem::is_symlink(data / "shared.bin"));
        EXPECT_EQ(ModeOf(folder / "outside"), 0664);
        EXPECT_EQ(Engine::FileSystem::Read(folder / "outside"), "the user's");
    }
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

TEST_F(DamagedData, AfterAChangeOfSaveMethodTheNewestProgressWins) {
    Configure("storage.json", {{"saveMethod", "StoredSettings"}});
    Play(2);
    const std::string older = Engine::FileSystem::Read(folder / "data" / "settings.json").value();
    const int olderLevel = LevelOfTheNextRun();

    Configure("storage.json", {{"saveMethod", "File"}});
    Play(2);
    const int level = LevelOfTheNextRun();
    ASSERT_GT(level, olderLevel);

    // The record set back by hand, deleted, or brought back with an older settings file, under either method.
    const auto setBack = [](Json settings) {
        settings["SaveManager_LastSaveMethodType"] = 0;
        return settings.dump();
    };
    const auto deleted = [this] {
        Json settings = Settings();
        settings.erase("SaveManager_LastSaveMethodType");
        return settings.dump();
    };
    for (const std::string& settings : {setBack(Settings()), deleted(), older}) {
        for (const char* method : {"File", "StoredSettings"}) {
            SCOPED_TRACE(method);
            Store("settings.json", settings);
            Configure("storage.json", {{"saveMethod", method}});
            EXPECT_EQ(LevelOfTheNextRun(), level);
            EXPECT_EQ(LevelOfTheNextRun(), level);
        }
    }
}

TEST_F(DamagedData, ASaveStoredAsANumberComesFromItsLastGoodCopyAndIsKeptAside) {
    Play(1);
    const int level = LevelOfTheNextRun();
    ASSERT_EQ(LevelOfTheLastGoodCopy(), level);
    Json settings = Settings();
    settings["GlobalSaveData"] = 5;
    Store("settings.json", settings.dump());

    EXPECT_EQ(Play(1)["first_level"], level);
    EXPECT_THAT(output, HasSubstr("all of it, since it holds no object"));
    EXPECT_EQ(Engine::ReadJsonFile(folder / "data" / "settings.json")["GlobalSaveData.corrupt.1"], "5");
    EXPECT_GT(LevelOfTheNextRun(), level);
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
