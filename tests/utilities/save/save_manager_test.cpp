#include "utilities/save/save_class.h"

#include "engine/core/tasks.h"
#include "engine/platform/config.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "engine/platform/stored_settings.h"
#include "support/engine_test.h"
#include "support/file_faults.h"
#include "utilities/save/save_file.h"

#include <fmt/ranges.h>

#include <sstream>

#include <sys/stat.h>

using namespace Tovarin::Utility::GenericUtilities;

namespace Sample {

struct Progress {
    static constexpr SaveDefinitionClassAttribute SaveDefinition{};
    static inline int level = 1;
    static inline std::vector<int> cards;
};
BOOST_DESCRIBE_STRUCT(Progress, (), (level, cards))

struct Room {
    static constexpr SaveDefinitionClassAttribute SaveDefinition{"room"};
    static inline int index = 0;
};
BOOST_DESCRIBE_STRUCT(Room, (), (index))

/// Its best is not public.
struct Streak {
    static constexpr SaveDefinitionClassAttribute SaveDefinition{};
    static constexpr SaveFieldAttribute SaveFields[] = {SaveFieldAttribute("_best")};
    static inline int days = 0;
    static inline int _best = 0;
};
BOOST_DESCRIBE_STRUCT(Streak, (), (days, _best))

/// Asks, as it loads, whether the class loaded before it was held back.
struct Lodge {
    static constexpr SaveDefinitionClassAttribute SaveDefinition{};
    static inline int guests = 0;
    static inline std::optional<bool> isProgressHeldAtLoad;
    static void OnLoaded() { isProgressHeldAtLoad = SaveManager::IsHeldBack(typeid(Progress)); }
};
BOOST_DESCRIBE_STRUCT(Lodge, (), (guests))

struct OtherRoom : Room {};
BOOST_DESCRIBE_STRUCT(OtherRoom, (Room), ())

} // namespace Sample

namespace {

using namespace Sample;
using Method = SaveManager::SaveMethodType;
using testing::ElementsAre;
using testing::HasSubstr;
namespace FileSystem = Engine::FileSystem;
namespace StoredSettings = Engine::StoredSettings;

constexpr const char* PassPhrase = "seventeen letters";

class SaveManagerTest : public Testing::EngineTest {
protected:
    /// The classes as a new process has them: registering takes their values for defaults.
    SaveManagerTest() {
        SaveManager::ForgetSaveClasses();
        Progress::level = 1;
        Progress::cards.clear();
        Room::index = 0;
        Streak::days = 0;
        Streak::_best = 0;
        RegisterSaveClass<Progress>();
        RegisterSaveClass<Room>();
    }

    /// As a new process would, after the last one was killed.
    void Launch(Method method, const std::function<void(SaveManager&)>& configure = {}) {
        RestartEngine();
        Engine::Config::Merge("storage.json", fmt::format(R"({{"storagePassPhrase":"{}"}})", PassPhrase));
        SaveManager::ResetSaveClass(typeid(Progress));
        SaveManager::ResetSaveClass(typeid(Room));

        Engine::Scene::Build([&] {
            const auto manager = Spawn<SaveManager>();
            manager->saveMethod = method;
            if (configure) {
                configure(*manager);
            }
        });
    }

    void Store(int value) {
        Progress::level = value;
        Progress::cards = {value, value};
        Room::index = value;
        SaveManager::SaveAllClasses(false);
        StoredSettings::FlushIfChanged();
    }

    /// Nothing stored is left of earlier rounds: no copy, kept copy or stamp.
    void StartAfresh(Method method, int value) {
        StoredSettings::DeleteAll();
        StoredSettings::FlushIfChanged();
        for (const Engine::FileEntry& file : FileSystem::List(DataFolder())) {
            if (file.path.filename() != "settings.json") {
                FileSystem::Remove(file.path);
            }
        }
        Launch(method);
        Store(value);
    }

    /// The progress's stored text by a method, put there as another program would, after a sound write.
    static void PutText(Method method, std::string_view text) {
        if (method == Method::File) {
            Engine::GuardedFile file(SaveFile::PathOf("Sample.Progress"));
            file.MarkWhole();
            SaveFile::Write(file, text, PassPhrase);
        } else {
            StoredSettings::SetString("Sample.Progress", text);
            StoredSettings::FlushIfChanged();
        }
    }

    Engine::Path ProgressFile() const { return DataFolder() / "Sample.Progress.bin"; }
    Engine::Path RoomFile() const { return DataFolder() / "room.bin"; }

    /// Level and room 2 stored as files, then a store of 3 killed once its first file is written: the journal and the
    /// room's file are left as they were then. The disk is the one given while the store is made.
    void CutStoreShort(const std::shared_ptr<Engine::FileDriver>& disk = {}) {
        const Engine::Path journal = DataFolder() / SaveManager::JournalName;
        StartAfresh(Method::File, 2);
        const std::string roomOfTwo = FileSystem::Read(RoomFile()).value();
        std::optional<std::optional<std::string>> journalAtKill;
        SaveManager::OnSaveClassSaved.Subscribe(Engine::Scene::FindFirst<SaveManager>(),
                                                [&](std::type_index /*type*/, bool /*isAutoSave*/) {
                                                    if (!journalAtKill) {
                                                        journalAtKill = FileSystem::Read(journal);
                                                    }
                                                });
        TakeErrors();
        FileSystem::SetDriver(disk);
        Store(3);
        FileSystem::SetDriver({});
        if (!journalAtKill) {
            return;
        }
        if (*journalAtKill) {
            FileSystem::Replace(journal, **journalAtKill);
        } else if (FileSystem::Exists(journal)) {
            FileSystem::Remove(journal);
        }
        FileSystem::Replace(RoomFile(), roomOfTwo);
    }

    std::string Shell(const std::string& command) {
        const Engine::Path output = DataFolder() / "output";
        EXPECT_EQ(std::system(fmt::format("({}) > '{}'", command, output.string()).c_str()), 0) << command;
        return FileSystem::Read(output).value();
    }
};

TEST_F(SaveManagerTest, StoresOnTheChosenOccasionsOnly) {
    Launch(Method::StoredSettings, [](SaveManager& manager) { manager.autoSaveMode = SaveManager::Pause; });
    Progress::level = 4;

    App().SetFocused(false);
    EXPECT_FALSE(StoredSettings::HasKey("Sample.Progress"));
    App().SetPaused(true);
    EXPECT_EQ(StoredSettings::GetString("Sample.Progress"), R"({"level":4,"cards":[]})");
    EXPECT_EQ(StoredSettings::GetString("room"), R"({"index":0})");

    Launch(Method::StoredSettings);
    EXPECT_EQ(Progress::level, 4);
    Progress::level = 5;
    App().Quit();
    Launch(Method::StoredSettings);
    EXPECT_EQ(Progress::level, 5);
}

TEST_F(SaveManagerTest, FilesAreThoseOfTheOpensslCommandLine) {
    const std::string cipher =
        fmt::format("openssl enc -des-ede -a -A -K $(printf %s '{}' | openssl md5 -r | cut -c1-32)", PassPhrase);
    Launch(Method::File);

    // 144 to 151 bytes of text make 204 Base64 characters, which need two length bytes.
    const std::string text = R"({"level":42,"cards":[1,2]})" + std::string(120, ' ');
    const std::string theirs = Shell(fmt::format("printf %s '{}' | {} | tr -d '\\n'", text, cipher));
    FileSystem::Replace(ProgressFile(), "\xCC\x01" + theirs + "never read");
    Launch(Method::File);
    EXPECT_EQ(Progress::level, 42);

    SaveManager::SaveSaveFile("Sample.Progress", text);
    EXPECT_EQ(FileSystem::Read(ProgressFile()), "\xCC\x01" + theirs);

    Store(7);
    EXPECT_EQ(Shell(fmt::format("tail -c +2 '{}' | {} -d", ProgressFile().string(), cipher)),
              R"({"level":7,"cards":[7,7]})");
}

TEST_F(SaveManagerTest, AFaultAtAnyFileOperationLeavesTheClassesOfOneStoreAllOldOrAllNew) {
    for (const Method from : {Method::StoredSettings, Method::File}) {
        for (const Method to : {Method::StoredSettings, Method::File}) {
            SCOPED_TRACE(Engine::EnumName(from) + " to " + Engine::EnumName(to));

            const auto prepare = [&] {
                StartAfresh(from, 2);
                Launch(to, [](SaveManager& manager) { manager.isAutoLoadAtAwake = false; });
                SaveManager::LoadAllClasses(false);
            };
            const auto verify = [&](bool wasFaulted) {
                TakeErrors();
                Launch(to);
                EXPECT_THAT(Progress::level, testing::AnyOf(wasFaulted ? 2 : 3, 3));
                EXPECT_THAT(Progress::cards, ElementsAre(Progress::level, Progress::level));
                // One store of two classes: as two files, a fault between them must not part them.
                EXPECT_EQ(Room::index, Progress::level);
                EXPECT_FALSE(FileSystem::Exists(DataFolder() / SaveManager::JournalName));
            };
            Testing::SweepFileFaults({prepare, [&] { Store(3); }, verify});
        }
    }

    SCOPED_TRACE("while the next start finishes a store cut short");
    Testing::SweepFileFaults({[&] { CutStoreShort(); }, [&] { Launch(Method::File); },
                              [&](bool /*wasFaulted*/) {
                                  TakeErrors();
                                  Launch(Method::File);
                                  EXPECT_EQ(Progress::level, 3);
                                  EXPECT_EQ(Room::index, 3);
                                  EXPECT_FALSE(FileSystem::Exists(DataFolder() / SaveManager::JournalName));
                              }});
}

/// Reading or writing one file fails, as a passing fault of the disk does; everything else works.
class FailingFile : public Engine::FileDriver {
public:
    enum Operation { Reading, Writing };
    FailingFile(Engine::Path file, Operation operation) : _file(std::move(file)), _operation(operation) {}

    std::optional<std::string> Read(const Engine::Path& file) override {
        Check(file, Reading);
        return FileDriver::Read(file);
    }
    void Write(const Engine::Path& file, std::string_view bytes) override {
        Check(file, Writing);
        FileDriver::Write(file, bytes);
    }
    /// A replacement is written beside the file, and renamed over it.
    void Rename(const Engine::Path& from, const Engine::Path& to) override {
        Check(to, Writing);
        FileDriver::Rename(from, to);
    }

private:
    void Check(const Engine::Path& file, Operation operation) const {
        if (file == _file && operation == _operation) {
            throw Engine::FileError("Cannot reach " + file.string());
        }
    }

    Engine::Path _file;
    Operation _operation;
};

TEST_F(SaveManagerTest, AStoreCutShortBetweenTwoFilesIsFinishedOnlyWhileTheFilesBearItOut) {
    const Engine::Path journal = DataFolder() / SaveManager::JournalName;
    const Engine::Path roomFile = RoomFile();
    struct Outcome {
        int level;
        int room;
    };
    struct Case {
        const char* name;
        /// The disk while the store of level 3 and room 3 is made over level 2 and room 2.
        std::function<std::shared_ptr<Engine::FileDriver>()> duringStore;
        /// Whether the program is killed once the first file is written; if not, it stores the level alone afterwards.
        bool isKilled;
        /// What happens to the disk after the store, and before the next start.
        std::function<void()> meanwhile;
        /// The disk during the next start.
        std::function<std::shared_ptr<Engine::FileDriver>()> duringStart;
        Outcome atStart;
        const char* message;
        /// At the start after that, on a sound disk, where the one before went on with defaults.
        Outcome afterwards;
    };
    const auto none = [] { return std::shared_ptr<Engine::FileDriver>(); };
    const auto failing = [](Engine::Path file, FailingFile::Operation operation) {
        return [=] { return std::make_shared<FailingFile>(file, operation); };
    };
    const Case cases[] = {
        {"as it was left", none, true, [] {}, none, {3, 3}, "the store was finished", {}},
        {"stored past since, as a build without the journal stores",
         none,
         true,
         [] { SaveManager::SaveSaveFile("room", R"({"index":4})"); },
         none,
         {3, 4},
         "older than the saves",
         {}},
        {"with a damaged journal",
         none,
         true,
         [&] { FileSystem::Replace(journal, "garbled"); },
         none,
         {3, 2},
         "unreadable",
         {}},
        {"with the room's file lost since",
         none,
         true,
         [&] { FileSystem::Remove(roomFile); },
         none,
         {3, 3},
         "the store was finished",
         {}},
        {"with the room's file damaged since",
         none,
         true,
         [&] { FileSystem::Replace(roomFile, "garbled"); },
         none,
         {3, 3},
         "the store was finished",
         {}},
        {"with a journal that cannot be read at the start",
         none,
         true,
         [] {},
         failing(journal, FailingFile::Reading),
         {1, 0},
         "could not be read",
         {3, 3}},
        {"with a room's file that cannot be written at the start",
         none,
         true,
         [] {},
         failing(roomFile, FailingFile::Writing),
         {1, 0},
         "could not be finished",
         {3, 3}},
        {"with a journal that could not be written",
         failing(journal, FailingFile::Writing),
         true,
         [] {},
         none,
         {2, 2},
         "journal could not be written",
         {}},
        {"with a room's file that could not be written",
         failing(roomFile, FailingFile::Writing),
         false,
         [] {},
         none,
         {4, 3},
         "room",
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::size_t linesBefore = LogLines().size();
        if (row.isKilled) {
            CutStoreShort(row.duringStore());
        } else {
            StartAfresh(Method::File, 2);
            FileSystem::SetDriver(row.duringStore());
            Store(3);
            FileSystem::SetDriver({});
            Progress::level = 4;
            SaveManager::SaveClass(typeid(Progress), false);
        }
        row.meanwhile();

        FileSystem::SetDriver(row.duringStart());
        Launch(Method::File);
        FileSystem::SetDriver({});
        EXPECT_EQ(Progress::level, row.atStart.level);
        EXPECT_EQ(Room::index, row.atStart.room);
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                [&](const std::string& line) { return line.find(row.message) != std::string::npos; }));
        // Whatever could not be finished is not stored over in the meantime, nor are the settings that were told of it.
        const bool wentOnWithDefaults = row.atStart.level == 1;
        EXPECT_EQ(StoredSettings::IsHeld(), wentOnWithDefaults);
        Progress::level = 6;
        Room::index = 6;
        SaveManager::SaveAllClasses(false);
        TakeErrors();

        Launch(Method::File);
        EXPECT_EQ(Progress::level, wentOnWithDefaults ? row.afterwards.level : 6);
        EXPECT_EQ(Room::index, wentOnWithDefaults ? row.afterwards.room : 6);
        EXPECT_FALSE(FileSystem::Exists(journal));
        TakeErrors();
    }
}

TEST_F(SaveManagerTest, AChangeOfMethodTakesEveryClassAlong) {
    StartAfresh(Method::StoredSettings, 2);
    Launch(Method::File);
    EXPECT_EQ(SaveManager::GetLastSaveMethodType(), Method::File);
    EXPECT_EQ(SaveManager::ReadSaveFile("room"), R"({"index":2})");
    Store(3);

    // Even the class that was neither loaded nor stored.
    Launch(Method::StoredSettings, [](SaveManager& manager) { manager.isAutoLoadAtAwake = false; });
    SaveManager::SaveClass(typeid(Progress), false);
    SaveManager::LoadClass(typeid(Room), false);
    EXPECT_EQ(Room::index, 3);
}

TEST_F(SaveManagerTest, SaveFilesOutliveTheLossOfTheSettings) {
    StartAfresh(Method::File, 7);
    StoredSettings::DeleteAll();
    StoredSettings::FlushIfChanged();

    Launch(Method::File);
    EXPECT_EQ(Progress::level, 7);
    EXPECT_EQ(Room::index, 7);
}

TEST_F(SaveManagerTest, AnInvalidMethodHidesNothing) {
    StartAfresh(Method::File, 2);
    Launch(Method(7));
    App().Quit();
    EXPECT_THAT(TakeErrors(), testing::Contains("Invalid SaveMethodType"));

    Launch(Method::File);
    EXPECT_EQ(Progress::level, 2);
}

TEST_F(SaveManagerTest, ABadRecordOfTheMethodFindsTheSavesWhereTheyAre) {
    struct Case {
        Method storedWith;
        Method method;
        int record;
        bool isDamaged;
    };
    for (const Case& test :
         {Case{Method::StoredSettings, Method::StoredSettings, 9, true},
          Case{Method::StoredSettings, Method::StoredSettings, -1, true},
          Case{Method::StoredSettings, Method::StoredSettings, 1, false}, Case{Method::File, Method::File, 9, true},
          Case{Method::File, Method::File, 0, false}, Case{Method::StoredSettings, Method::File, -1, true},
          Case{Method::File, Method::StoredSettings, 0, false}}) {
        SCOPED_TRACE(fmt::format("stored with {}, record {}, now {}", Engine::EnumName(test.storedWith), test.record,
                                 Engine::EnumName(test.method)));
        StartAfresh(test.storedWith, 2);
        StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, test.record);
        StoredSettings::FlushIfChanged();

        Launch(test.method);
        EXPECT_EQ(Progress::level, 2);
        EXPECT_EQ(Room::index, 2);
        EXPECT_THAT(TakeErrors(), testing::SizeIs(test.isDamaged ? 1 : 0));
        App().Quit();

        Launch(test.method);
        EXPECT_EQ(SaveManager::GetLastSaveMethodType(), test.method);
        EXPECT_THAT(Progress::cards, ElementsAre(2, 2));
        EXPECT_EQ(Room::index, 2);
    }
}

TEST_F(SaveManagerTest, ADamagedValueCostsOnlyItsFieldAndTheTextIsKeptAside) {
    const std::string damaged = R"({"level":9,"cards":[oops]})";
    const auto lastGoodIn = [&](Method method) {
        return method == Method::File ? SaveFile::Peek(FileSystem::LastGoodCopy(ProgressFile()), PassPhrase)
                                      : StoredSettings::LastGoodString("Sample.Progress");
    };
    // Read by one method and stored by the same or, after a change of method, by the other.
    for (const auto& [readBy, storedBy] : {std::pair{Method::StoredSettings, Method::StoredSettings},
                                           {Method::File, Method::File},
                                           {Method::StoredSettings, Method::File},
                                           {Method::File, Method::StoredSettings}}) {
        SCOPED_TRACE(fmt::format("read by {}, stored by {}", Engine::EnumName(readBy), Engine::EnumName(storedBy)));
        StartAfresh(readBy, 2);
        // Damage after a sound write, which kept the one before as the last good copy.
        PutText(readBy, damaged);
        const std::optional<std::string> found = FileSystem::Read(ProgressFile());

        Launch(storedBy);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("Sample.Progress held values that could not be read, and "
                                                            "they were passed over: cards.")));
        // The cards come from the last good copy.
        EXPECT_EQ(Progress::level, 9);
        EXPECT_THAT(Progress::cards, ElementsAre(2, 2));
        if (readBy == Method::File) {
            // As it was found, enciphered; never in the clear among the settings.
            ASSERT_THAT(FileSystem::KeptCopies(ProgressFile()), testing::SizeIs(1));
            EXPECT_EQ(FileSystem::Read(FileSystem::KeptCopies(ProgressFile())[0]), found);
            EXPECT_FALSE(StoredSettings::HasKey("Sample.Progress.corrupt.1"));
        } else {
            EXPECT_EQ(StoredSettings::GetString("Sample.Progress.corrupt.1"), damaged);
        }
        App().Quit();
        EXPECT_EQ(SaveManager::Load("Sample.Progress"), R"({"level":9,"cards":[2,2]})");

        // However often this run stores, the intact copy stays the last good one, and nothing written from the damaged
        // read becomes one where it goes.
        for (const int level : {10, 11}) {
            Progress::level = level;
            SaveManager::SaveAllClasses(false);
            StoredSettings::FlushIfChanged();
            EXPECT_EQ(lastGoodIn(readBy), R"({"level":2,"cards":[2,2]})");
            if (storedBy != readBy) {
                EXPECT_EQ(lastGoodIn(storedBy), std::nullopt);
            }
        }
    }
}

TEST_F(SaveManagerTest, ASaveTextThatBeginsWithAByteOrderMarkIsReadWholeByEitherMethod) {
    const std::string marked = std::string(Engine::ByteOrderMark) + R"({"level":9,"cards":[4,4]})";
    for (const Method method : {Method::File, Method::StoredSettings}) {
        SCOPED_TRACE(Engine::EnumName(method));
        StartAfresh(method, 2);
        PutText(method, marked);

        Launch(method);
        EXPECT_EQ(Progress::level, 9);
        EXPECT_THAT(Progress::cards, ElementsAre(4, 4));
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        EXPECT_THAT(LogLines(), testing::Not(testing::Contains(HasSubstr("Sample.Progress"))));
        // Read whole, it becomes the last good copy at the next store.
        Store(5);
        const std::optional<std::string> lastGood =
            method == Method::File ? SaveFile::Peek(FileSystem::LastGoodCopy(ProgressFile()), PassPhrase)
                                   : StoredSettings::LastGoodString("Sample.Progress");
        EXPECT_EQ(lastGood, marked);
    }
}

/// A kill between the two renames of a save file's write leaves only its last good copy, which must be read as the
/// save: taken for no save, the class would start afresh and its next stores would put the defaults over the copy.
TEST_F(SaveManagerTest, ASaveFileThatOnlyItsLastGoodCopyHoldsIsLoadedAndKept) {
    StartAfresh(Method::File, 2);
    Launch(Method::File);
    Store(3);
    FileSystem::Rename(ProgressFile(), FileSystem::LastGoodCopy(ProgressFile()));

    for (int launch = 0; launch < 2; ++launch) {
        Launch(Method::File);
        EXPECT_EQ(Progress::level, 3);
        EXPECT_THAT(Progress::cards, ElementsAre(3, 3));
        App().Quit();
    }
    EXPECT_EQ(SaveManager::Load("Sample.Progress"), R"({"level":3,"cards":[3,3]})");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(SaveManagerTest, ATextThatIsNoObjectComesFromTheLastGoodCopyAndNoCopyKeptAsideIsLost) {
    StartAfresh(Method::StoredSettings, 2);
    Store(3);
    const std::vector<int> damages = {5, 6, 7, 8, 9, 10};
    for (const int damage : damages) {
        // A number where the text belongs: the text of the last good copy, which this run never pushes out.
        StoredSettings::SetInt("Sample.Progress", damage);
        StoredSettings::FlushIfChanged();
        Launch(Method::StoredSettings);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        EXPECT_EQ(Progress::level, 3);
        EXPECT_EQ(Room::index, 3);
    }

    // Numbered on from the newest, as kept files are, and no more than five.
    EXPECT_FALSE(StoredSettings::HasKey("Sample.Progress.corrupt.1"));
    for (int number = 2; number <= static_cast<int>(damages.size()); ++number) {
        EXPECT_EQ(StoredSettings::GetAsText(fmt::format("Sample.Progress.corrupt.{}", number)),
                  std::to_string(damages[number - 1]));
    }

    // Without a copy the class has its defaults, with one error, and the number is kept aside as it was stored.
    FileSystem::Remove(FileSystem::LastGoodCopy(DataFolder() / "settings.json"));
    StoredSettings::SetInt("Sample.Progress", 11);
    StoredSettings::FlushIfChanged();
    Launch(Method::StoredSettings);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Sample.Progress is unreadable and was kept aside")));
    EXPECT_EQ(Progress::level, 1);
    EXPECT_EQ(StoredSettings::GetInt("Sample.Progress.corrupt.7"), 11);
}

/// Each damage of the settings file, with and without its last good copy: what cannot be read comes from the copy,
/// then from the default, is named once, and the copy is never pushed out by the run that found the damage.
TEST_F(SaveManagerTest, WhatTheSettingsCannotGiveComesFromTheirLastGoodCopyThenTheDefault) {
    struct Damage {
        const char* what;
        /// The member put in place of the class's text, or of the value under `key`.
        const char* key;
        const char* value;
        /// In place of the value, a change to the file's text that breaks the member.
        std::function<std::string(std::string)> text = {};
        /// A newer copy of the class stands in a save file beside the settings, as after a change of method and back.
        bool isFileBeside = false;
    };
    // The closing quote of the member's string is lost, so that the string runs on into what follows.
    const auto closingQuoteLost = [](const std::string& key) {
        return [key](std::string text) {
            const std::size_t start = text.find(fmt::format("\"{}\":\"", key));
            EXPECT_NE(start, std::string::npos) << text;
            std::size_t end = start + key.size() + 4;
            while (end < text.size() && (text[end] != '"' || text[end - 1] == '\\')) {
                ++end;
            }
            return text.erase(end, 1);
        };
    };
    const Damage damages[] = {
        {"a class stored as a number", "Sample.Progress", "5"},
        {"a class stored as a boolean", "Sample.Progress", "true"},
        {"a class stored as null", "Sample.Progress", "null"},
        {"a class stored as an object", "Sample.Progress", R"({"level":9})"},
        {"a class stored as a list", "Sample.Progress", "[9]"},
        {"a class stored as a number beside a newer save file", "Sample.Progress", "5", {}, true},
        {"a class's text that holds no object beside a newer save file", "Sample.Progress", R"("xyz")", {}, true},
        {"a stamp of a kind no build writes", "SaveManager_Stamp_Sample.Progress", "1.5", {}, true},
        {"the last method stored as a text", "SaveManager_LastSaveMethodType", R"("0")"},
        {"a flag of no stored type", "FirstSessionFlag", "true"},
        {"a count of no stored type", "RewardedCount", "[4]"},
        {"a text of no stored type", "UserId", "null"},
        {"a time of no stored type", "FirstOpenSeconds", R"({"s":1})"},
        {"a broken string in another member", "UserId", "", closingQuoteLost("UserId")},
        {"a broken string in a class's member", "Sample.Progress", "", closingQuoteLost("Sample.Progress")},
        {"a key found twice", "Sample.Progress", "",
         [](std::string text) { return text.insert(1, R"("Sample.Progress":"{\"level\":9,\"cards\":[9]}",)"); }},
    };
    const auto storeOthers = [] {
        StoredSettings::SetInt("FirstSessionFlag", 1);
        StoredSettings::SetInt("RewardedCount", 4);
        StoredSettings::SetString("UserId", "id-1");
        StoredSettings::SetFloat("FirstOpenSeconds", 1.5e9F);
    };
    const Engine::Path file = DataFolder() / "settings.json";
    for (const Damage& damage : damages) {
        for (const bool hasCopy : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", damage.what, hasCopy ? "with its last good copy" : "without one"));
            StartAfresh(Method::StoredSettings, 2);
            storeOthers();
            StoredSettings::FlushIfChanged();
            Store(3);
            if (damage.isFileBeside) {
                Launch(Method::File);
                Store(5);
                Launch(Method::StoredSettings);
                StoredSettings::FlushIfChanged();
            }
            if (!hasCopy) {
                FileSystem::Remove(FileSystem::LastGoodCopy(file));
            }
            const std::optional<std::string> copy = FileSystem::Read(FileSystem::LastGoodCopy(file));

            Engine::Json settings = Engine::ReadJsonFile(file);
            if (damage.text) {
                FileSystem::Replace(file, damage.text(settings.dump()));
            } else {
                settings[damage.key] = Engine::ParseJson(damage.value, "the damage");
                FileSystem::Replace(file, settings.dump());
            }
            const bool isRepeated = std::string_view(damage.what) == "a key found twice";
            const std::size_t linesBefore = LogLines().size();
            Launch(Method::StoredSettings);
            const bool isClass = std::string_view(damage.key) == "Sample.Progress";
            // Of a key found twice the first counts, with or without a copy. Beside a save file, the damaged value is
            // no copy at all, and the file's newer one is loaded.
            const int level = damage.isFileBeside ? 5 : isRepeated ? 9 : isClass ? (hasCopy ? 2 : 1) : 3;
            EXPECT_EQ(Progress::level, level);
            EXPECT_EQ(Room::index, damage.isFileBeside ? 5 : 3);
            const bool isLost = !isClass && !hasCopy && !isRepeated;
            const std::string key = damage.key;
            EXPECT_EQ(StoredSettings::GetInt("FirstSessionFlag"), key == "FirstSessionFlag" && isLost ? 0 : 1);
            EXPECT_EQ(StoredSettings::GetInt("RewardedCount"), key == "RewardedCount" && isLost ? 0 : 4);
            EXPECT_EQ(StoredSettings::GetString("UserId"), key == "UserId" && isLost ? "" : "id-1");
            EXPECT_EQ(StoredSettings::GetFloat("FirstOpenSeconds"), key == "FirstOpenSeconds" && isLost ? 0 : 1.5e9F);
            std::vector<std::string> told = LogLines();
            told.erase(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(linesBefore));
            EXPECT_EQ(std::ranges::count_if(
                          told, [&](const std::string& line) { return line.find(key) != std::string::npos; }),
                      1)
                << fmt::format("{}", fmt::join(told, "\n"));
            // A number costs no error where the copy gives the class; without one, or beside a save file that gives it,
            // the value is kept aside with one.
            const bool isKeptAside =
                (damage.isFileBeside && isClass) || (isClass && !hasCopy && damage.value == std::string("5"));
            EXPECT_THAT(TakeErrors(), testing::SizeIs(isKeptAside ? 1 : 0));

            // The run that found the damage stores its progress, and the copy stays as it was.
            Store(4);
            EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)), copy);
            const std::size_t linesAfter = LogLines().size();
            Launch(Method::StoredSettings);
            EXPECT_EQ(Progress::level, 4);
            EXPECT_EQ(LogLines().size(), linesAfter) << LogLines().back();
        }
    }
}

/// Reading the file of one class fails as an allocation does when the file is far too large.
class UnreadableFile : public Engine::FileDriver {
public:
    explicit UnreadableFile(Engine::Path file) : _file(std::move(file)) {}

    std::optional<std::string> Read(const Engine::Path& file) override {
        if (file == _file) {
            throw std::bad_alloc();
        }
        return FileDriver::Read(file);
    }

private:
    Engine::Path _file;
};

TEST_F(SaveManagerTest, AClassThatCouldNotBeReadIsNeverStoredOver) {
    struct Case {
        Method storedWith;
        Method method;
    };
    for (const auto [storedWith, method] :
         {Case{Method::File, Method::File}, Case{Method::StoredSettings, Method::File},
          Case{Method::File, Method::StoredSettings}}) {
        SCOPED_TRACE(fmt::format("{} then {}", Engine::EnumName(storedWith), Engine::EnumName(method)));
        StartAfresh(storedWith, 2);
        if (storedWith == Method::StoredSettings) {
            // The change of method moves the classes to files, and the file of one cannot be read afterwards.
            Launch(Method::File);
            Store(3);
        }
        const int stored = Progress::level;
        const std::string file = FileSystem::Read(ProgressFile()).value();

        // Neither at the start, which moves the classes when the method changes, nor at any store later.
        FileSystem::SetDriver(std::make_shared<UnreadableFile>(ProgressFile()));
        Launch(method);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Sample.Progress could not be loaded: std::bad_alloc")));
        EXPECT_EQ(Progress::level, 1);
        EXPECT_EQ(Room::index, stored);
        // What the settings hold was told of the save as stored: they are held with it, so under that method no class
        // is stored in this run.
        EXPECT_TRUE(StoredSettings::IsHeld());
        Progress::level = 4;
        Room::index = 4;
        SaveManager::SaveAllClasses(false);
        // A payment that spans it is held back whole, and the other class is not stored again in this run.
        const std::type_index payment[] = {typeid(Progress), typeid(Room)};
        Room::index = 5;
        EXPECT_FALSE(SaveManager::SaveClasses(payment, false));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("held back")));
        SaveManager::SaveClass(typeid(Room), false);
        App().Quit();
        FileSystem::SetDriver({});
        EXPECT_EQ(FileSystem::Read(ProgressFile()), file);
        if (method == Method::StoredSettings) {
            EXPECT_FALSE(StoredSettings::HasKey("Sample.Progress"));
        }

        Launch(method);
        EXPECT_EQ(Progress::level, stored);
        EXPECT_EQ(Room::index, method == Method::StoredSettings ? stored : 4);
    }
}

/// The teardown of a scene removes the save manager before what was built ahead of it, and a load made without a scene
/// calls the save system from inside itself: what this run knows of the files holds for both.
TEST_F(SaveManagerTest, WhatTheRunKnowsOfTheFilesOutlivesTheSaveManagerAndHoldsInsideALoad) {
    RegisterSaveClass<Lodge>();
    for (const Method method : {Method::File, Method::StoredSettings}) {
        SCOPED_TRACE(Engine::EnumName(method));
        StartAfresh(Method::File, 2);
        const std::string file = FileSystem::Read(ProgressFile()).value();
        FileSystem::SetDriver(std::make_shared<UnreadableFile>(ProgressFile()));
        Launch(method);
        TakeErrors();
        Engine::DestroyImmediate(Engine::Scene::FindFirst<SaveManager>());
        ASSERT_FALSE(Engine::Scene::FindFirst<SaveManager>());

        Progress::level = 7;
        EXPECT_FALSE(SaveManager::SaveClass(typeid(Progress), false));
        Lodge::isProgressHeldAtLoad.reset();
        SaveManager::LoadAllClasses(false);
        EXPECT_EQ(Lodge::isProgressHeldAtLoad, true);
        Progress::level = 8;
        SaveManager::SaveAllClasses(false);
        StoredSettings::FlushIfChanged();
        FileSystem::SetDriver({});
        EXPECT_EQ(FileSystem::Read(ProgressFile()), file);
        EXPECT_FALSE(StoredSettings::HasKey("Sample.Progress"));
        TakeErrors();
    }
}

TEST_F(SaveManagerTest, AFileThatTheDiskFailsToGivePlaysFromItsLastGoodCopyAndIsNeverStoredOver) {
    for (const Method method : {Method::StoredSettings, Method::File}) {
        SCOPED_TRACE(Engine::EnumName(method));
        // The settings hold every class under that method; a save file, its own class alone.
        const bool isSettings = method == Method::StoredSettings;
        const Engine::Path file = isSettings ? DataFolder() / "settings.json" : ProgressFile();
        StartAfresh(method, 2);
        Store(3);
        const std::string held = FileSystem::Read(file).value();
        const std::string settings = FileSystem::Read(DataFolder() / "settings.json").value();

        FileSystem::SetDriver(std::make_shared<FailingFile>(file, FailingFile::Reading));
        Launch(method);
        FileSystem::SetDriver({});
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("its last good copy serves this run")));
        // What the settings hold was told of the newer save: they are held with it, so that the run tells nothing of
        // what it plays again.
        EXPECT_TRUE(StoredSettings::IsHeld());
        EXPECT_EQ(Progress::level, 2);
        EXPECT_EQ(Room::index, isSettings ? 2 : 3);
        Store(4);
        // A payment with a held class is held back whole, and said once however often the run tries it.
        const std::vector<std::type_index> payment{typeid(Progress), typeid(Room)};
        for (int time = 0; time < 3; ++time) {
            EXPECT_FALSE(SaveManager::SaveClasses(payment, false));
        }
        App().Quit();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("was held back, since a class of it could not be loaded")));
        EXPECT_EQ(FileSystem::Read(file), held);
        EXPECT_EQ(FileSystem::Read(DataFolder() / "settings.json"), settings);
        EXPECT_THAT(FileSystem::KeptCopies(file), testing::IsEmpty());

        Launch(method);
        EXPECT_FALSE(StoredSettings::IsHeld());
        EXPECT_EQ(Progress::level, 3);
        EXPECT_EQ(Room::index, isSettings ? 3 : 4);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(SaveManagerTest, AfterAChangeOfMethodTheNewestCopyWinsWhateverTheRecordSays) {
    const auto setRecord = [](std::optional<int> record) {
        if (record) {
            StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, *record);
        } else {
            StoredSettings::DeleteKey(SaveManager::LastSaveMethodTypePrefsKey);
        }
        StoredSettings::FlushIfChanged();
    };
    const Engine::Path settings = DataFolder() / "settings.json";

    for (const Method first : {Method::StoredSettings, Method::File}) {
        const Method second = first == Method::File ? Method::StoredSettings : Method::File;
        for (const std::optional<int> record : {std::optional(static_cast<int>(first)), std::optional<int>()}) {
            SCOPED_TRACE(fmt::format("{} to {}, record {}", Engine::EnumName(first), Engine::EnumName(second),
                                     record ? std::to_string(*record) : "deleted"));
            StartAfresh(first, 2);
            const std::string olderSettings = FileSystem::Read(settings).value();
            Launch(second);
            Store(3);
            App().Quit();

            setRecord(record);
            Launch(second);
            EXPECT_EQ(Progress::level, 3);
            Store(4);
            App().Quit();
            // And back again: the new copies go where the old ones were.
            setRecord(static_cast<int>(second));
            Launch(first);
            EXPECT_EQ(Progress::level, 4);
            EXPECT_THAT(Progress::cards, ElementsAre(4, 4));
            EXPECT_EQ(Room::index, 4);
            Store(5);
            App().Quit();
            setRecord(record);
            Launch(second);
            EXPECT_EQ(Progress::level, 5);

            if (second == Method::File) {
                // The stamps of the files are beside them, so an older settings file brought back hides nothing.
                App().Quit();
                FileSystem::Replace(settings, olderSettings);
                StoredSettings::Open(settings);
                Launch(first);
                EXPECT_EQ(Progress::level, 5);
            }
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        }
    }
}

TEST_F(SaveManagerTest, NoStoredStampMakesAnOlderCopyWinAndNoneGivesTheClassItsDefaults) {
    const Engine::Path stampFile = DataFolder() / "Sample.Progress.stamp";
    const std::string stampKey = "SaveManager_Stamp_Sample.Progress";
    struct Damage {
        std::string what;
        std::function<void()> damage;
        /// How the last run ended: by a quit, or killed after its last store with no pause since, or killed as
        /// that store had written all but the settings file.
        enum { Quit, Kill, KillBeforeTheSettingsFile } ending = Quit;
        /// What the newer method stores before its last store.
        std::vector<int> stores = {9};
    };
    // As many made-up names as a stamp keeps, so that a count beside them is compared.
    std::string fullList;
    for (int name = 0; name < 64; ++name) {
        fullList += fmt::format("{:040x} ", name);
    }
    const std::vector<Damage> damages = {
        {"a stamp at the top of the range", [&] { StoredSettings::SetInt(stampKey, 2147483647); }},
        {"a negative stamp", [&] { StoredSettings::SetInt(stampKey, -5); }},
        {"a stamp of text", [&] { StoredSettings::SetString(stampKey, "newest|of all"); }},
        {"a deleted stamp key", [&] { StoredSettings::DeleteKey(stampKey); }},
        {"a deleted stamp key after a kill", [&] { StoredSettings::DeleteKey(stampKey); }, Damage::Kill},
        {"a deleted stamp key after a kill before the settings file was written",
         [&] { StoredSettings::DeleteKey(stampKey); }, Damage::KillBeforeTheSettingsFile},
        {"a deleted stamp key after a kill before the settings file was written, its copy's text stored before",
         [&] { StoredSettings::DeleteKey(stampKey); },
         Damage::KillBeforeTheSettingsFile,
         {9, 3, 9}},
        {"a missing stamp file after a kill", [&] { FileSystem::Remove(stampFile); }, Damage::Kill},
        {"a stamp file at the top of the range", [&] { FileSystem::Replace(stampFile, "2147483647"); }},
        {"a stamp file of text", [&] { FileSystem::Replace(stampFile, "-1"); }},
        {"a missing stamp file", [&] { FileSystem::Remove(stampFile); }},
        {"a stamp key of a count alone", [&] { StoredSettings::SetString(stampKey, "named=5"); }},
        {"a stamp key of a count at its top", [&] { StoredSettings::SetString(stampKey, "named=999999999999999999"); }},
        {"a stamp key of a negative count", [&] { StoredSettings::SetString(stampKey, "named=-5"); }},
        {"a stamp file of a count alone", [&] { FileSystem::Replace(stampFile, "named=5"); }},
        {"a stamp file of a count at its top", [&] { FileSystem::Replace(stampFile, "named=999999999999999999"); }},
        {"a stamp key of a full list and a count at its top",
         [&] { StoredSettings::SetString(stampKey, fullList + "named=999999999999999999"); }},
        {"a stamp file of a full list and a count at its top",
         [&] { FileSystem::Replace(stampFile, fullList + "named=999999999999999999"); }},
        {"a stamp file of a count past its top", [&] { FileSystem::Replace(stampFile, "named=18446744073709551616"); }},
        {"a pipe for a stamp file",
         [&] {
             FileSystem::Remove(stampFile);
             ASSERT_EQ(::mkfifo(stampFile.c_str(), 0600), 0);
         }},
        {"a folder for a stamp file",
         [&] {
             FileSystem::Remove(stampFile);
             FileSystem::CreateFolder(stampFile);
         }},
    };
    for (const Method newer : {Method::File, Method::StoredSettings}) {
        const Method older = newer == Method::File ? Method::StoredSettings : Method::File;
        for (const auto& [what, damage, ending, stores] : damages) {
            SCOPED_TRACE(fmt::format("{}, the newer copy by {}", what, Engine::EnumName(newer)));
            StartAfresh(older, 2);
            Launch(newer);
            // Stores in the settings after the first move only the newest mark.
            for (const int stored : stores) {
                Store(stored);
            }
            int level = stores.back() + 1;
            if (ending == Damage::KillBeforeTheSettingsFile) {
                Progress::level = level;
                SaveManager::SaveAllClasses(false);
                StoredSettings::Open(DataFolder() / "settings.json");
                if (newer == Method::StoredSettings) {
                    level = stores.back();
                }
            } else {
                Store(level);
            }
            if (ending == Damage::Quit) {
                App().Quit();
            }
            damage();
            StoredSettings::FlushIfChanged();

            // Whatever the record says, and under either method, at the next launch and the one after.
            for (const Method method : {older, newer, older}) {
                StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, static_cast<int>(older));
                StoredSettings::FlushIfChanged();
                Launch(method);
                EXPECT_EQ(Progress::level, level) << Engine::EnumName(method);
                App().Quit();
            }
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
            std::error_code error;
            EXPECT_FALSE(std::filesystem::is_fifo(stampFile, error) || std::filesystem::is_directory(stampFile, error));
        }
    }
}

/// The settings are one file, and an older one brought back holds older copies that no stamp may know: the copy in the
/// file stays the newer, whether it is newer than theirs or was outdated by a settings copy that is gone with them.
TEST_F(SaveManagerTest, AnOlderSettingsFileBroughtBackHidesNoNewerCopyInAFile) {
    const Engine::Path settings = DataFolder() / "settings.json";
    const auto bringBack = [&](const std::string& older) {
        FileSystem::Replace(settings, older);
        StoredSettings::Open(settings);
    };
    const auto storeBy = [&](Method method, int level) {
        Launch(method);
        Store(level);
        App().Quit();
    };
    struct Row {
        std::string what;
        /// Which settings file comes back: the one from before any stamp, or the later one.
        bool isFromBeforeAnyStamp;
        /// Whether the settings held the newest copy when they were replaced.
        bool wasNewest;
        /// How often the method changed both ways before the later settings file was taken, and after.
        int roundTrips = 1;
        int roundTripsAfter = 0;
    };
    const Row rows[] = {
        {"settings from before any stamp", true, false},
        {"settings with an older stamp", false, false},
        {"settings from before any stamp over the newest settings copy", true, true},
        {"settings with an older stamp over the newest settings copy", false, true},
        {"settings with an older stamp after more changes of method than a stamp names", false, false, 40},
        {"settings with a stamp from before more changes of method than a stamp names", false, false, 1, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Stores in the settings, then in a file, in the settings and in a file again, each differing from the last.
        int level = 2;
        StartAfresh(Method::StoredSettings, level);
        const std::string beforeAnyStamp = FileSystem::Read(settings).value();
        storeBy(Method::StoredSettings, ++level);
        for (int trip = 0; trip < row.roundTrips; ++trip) {
            storeBy(Method::File, ++level);
            storeBy(Method::StoredSettings, ++level);
        }
        const std::string stamped = FileSystem::Read(settings).value();
        for (int trip = 0; trip < row.roundTripsAfter; ++trip) {
            storeBy(Method::File, ++level);
            storeBy(Method::StoredSettings, ++level);
        }
        storeBy(Method::StoredSettings, ++level);
        storeBy(Method::File, ++level);
        const int inTheFile = level;
        if (row.wasNewest) {
            // Lost with the settings file.
            storeBy(Method::StoredSettings, ++level);
        }
        bringBack(row.isFromBeforeAnyStamp ? beforeAnyStamp : stamped);

        for (const Method method : {Method::StoredSettings, Method::File, Method::StoredSettings}) {
            Launch(method);
            EXPECT_EQ(Progress::level, inTheFile) << Engine::EnumName(method);
            App().Quit();
        }
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

/// A stamp file lost starts its place's naming afresh: a settings file brought back from before that hides nothing.
TEST_F(SaveManagerTest, ALostStampFileThenAnOlderSettingsFileBroughtBackHidesNoNewerCopyInAFile) {
    const Engine::Path settings = DataFolder() / "settings.json";
    const auto storeBy = [&](Method method, int level) {
        Launch(method);
        Store(level);
        App().Quit();
    };
    StartAfresh(Method::File, 2);
    storeBy(Method::StoredSettings, 3);
    storeBy(Method::File, 4);
    storeBy(Method::StoredSettings, 5);
    const std::string taken = FileSystem::Read(settings).value();
    FileSystem::Remove(DataFolder() / "Sample.Progress.stamp");
    storeBy(Method::File, 6);
    FileSystem::Replace(settings, taken);
    StoredSettings::Open(settings);
    for (const Method method : {Method::File, Method::StoredSettings, Method::File}) {
        Launch(method);
        EXPECT_EQ(Progress::level, 6) << Engine::EnumName(method);
        App().Quit();
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

/// The mirror: a save file brought back by hand, with the stamp it had then or without it. The settings' copy stays the
/// newer, whether it is newer than the file's or was outdated by a file copy that is gone with it, whatever the record
/// says: the settings' stamp names the file copies written beside them, so a stamp file missing or left as it stood
/// tells nothing wrong. What the stamps cannot tell: a save file from before any stamp, brought back without a stamp
/// file, is on disk what an earlier build writes later, and the record decides for it.
TEST_F(SaveManagerTest, AnOlderSaveFileBroughtBackHidesNoNewerCopyInTheSettings) {
    const Engine::Path stampFile = DataFolder() / "Sample.Progress.stamp";
    const auto storeBy = [&](Method method, int level) {
        Launch(method);
        Store(level);
        App().Quit();
    };
    enum class Stamp { ItsOwn, None, AsItStands };
    struct Row {
        std::string what;
        bool isFromBeforeAnyStamp;
        Stamp stamp;
    };
    const Row rows[] = {
        {"with its stamp", false, Stamp::ItsOwn},
        {"without a stamp file", false, Stamp::None},
        {"beside the stamp file as it stands", false, Stamp::AsItStands},
        {"from before any stamp, without a stamp file: what the stamps cannot tell", true, Stamp::None},
    };
    for (const Row& row : rows) {
        for (const bool wasNewest : {false, true}) {
            SCOPED_TRACE(
                fmt::format("{}, {}", row.what, wasNewest ? "over the newest file copy" : "over an older one"));
            int level = 2;
            StartAfresh(Method::File, level);
            const std::string beforeAnyStamp = FileSystem::Read(ProgressFile()).value();
            storeBy(Method::File, ++level);
            storeBy(Method::StoredSettings, ++level);
            storeBy(Method::File, ++level);
            const std::string olderFile =
                row.isFromBeforeAnyStamp ? beforeAnyStamp : FileSystem::Read(ProgressFile()).value();
            const std::string olderStamp = FileSystem::Read(stampFile).value();
            storeBy(Method::File, ++level);
            storeBy(Method::StoredSettings, ++level);
            const int expected = row.isFromBeforeAnyStamp ? 2 : level;
            if (wasNewest) {
                // Lost with the save file.
                storeBy(Method::File, ++level);
            }
            FileSystem::Replace(ProgressFile(), olderFile);
            if (row.stamp == Stamp::ItsOwn) {
                FileSystem::Replace(stampFile, olderStamp);
            } else if (row.stamp == Stamp::None) {
                FileSystem::Remove(stampFile);
            }

            for (const Method method : {Method::File, Method::StoredSettings, Method::File}) {
                StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, static_cast<int>(Method::File));
                StoredSettings::FlushIfChanged();
                Launch(method);
                EXPECT_EQ(Progress::level, expected) << Engine::EnumName(method);
                App().Quit();
            }
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        }
    }
}

/// Stores as an earlier build did: the class's text where its method keeps it, and the record of the method, with
/// everything else in the settings left as found. The build before stamps wrote no stamp; the counter build stamped
/// the place it stored in with the other place's counter plus one, where its own was not the higher, as a whole
/// number in the settings or as its digits in the stamp file. Both read where the record says. The digest build
/// stamped as this one does, without a count and with a single newest mark, and read where its stamps said.
class EarlierBuild {
public:
    enum class Kind { BeforeStamps, Counter, Digests };

    static int LevelItReads(Kind kind) {
        const Method place = kind == Kind::Digests ? NewestPlaceByDigests() : Record();
        const std::string text = TextIn(place).value_or("");
        const std::size_t start = text.find(':') + 1;
        return std::stoi(text.substr(start, text.find(',') - start));
    }

    static void Store(Kind kind, Method method, int value) {
        const std::string text = fmt::format(R"({{"level":{},"cards":[{},{}]}})", value, value, value);
        if (method == Method::File) {
            FileSystem::Replace(SaveFile::PathOf("Sample.Progress"),
                                WithLengthPrefix(SaveFile::Encipher(text, PassPhrase)));
        } else {
            StoredSettings::SetString("Sample.Progress", text);
        }
        const Method other = method == Method::File ? Method::StoredSettings : Method::File;
        if (kind == Kind::Digests) {
            StampByDigests(method, text);
        }
        if (const int theirs = CounterOf(other); kind == Kind::Counter && CounterOf(method) <= theirs) {
            if (method == Method::File) {
                FileSystem::Replace(StampFile(), std::to_string(theirs + 1));
            } else {
                StoredSettings::SetInt(StampKey, theirs + 1);
            }
        }
        StoredSettings::SetInt(SaveManager::LastSaveMethodTypePrefsKey, static_cast<int>(method));
        StoredSettings::FlushIfChanged();
    }

private:
    static constexpr std::string_view StampKey = "SaveManager_Stamp_Sample.Progress";

    static Engine::Path StampFile() {
        return Engine::Path(SaveFile::PathOf("Sample.Progress")).replace_extension(".stamp");
    }

    /// What the counter build read as a stamp: 0 for anything that is not a whole number.
    static int CounterOf(Method place) {
        const std::optional<int> counter =
            place == Method::File
                ? Engine::ParseText<int>(FileSystem::Read(StampFile()).value_or("0"))
                : std::optional(StoredSettings::HasString(StampKey) ? 0 : StoredSettings::GetInt(StampKey));
        return std::max(counter.value_or(0), 0);
    }

    static Method Record() {
        return StoredSettings::GetInt(SaveManager::LastSaveMethodTypePrefsKey) == static_cast<int>(Method::File)
                   ? Method::File
                   : Method::StoredSettings;
    }

    static std::optional<std::string> TextIn(Method place) {
        if (place == Method::File) {
            return TextOfFile(FileSystem::Read(SaveFile::PathOf("Sample.Progress")));
        }
        return StoredSettings::HasString("Sample.Progress")
                   ? std::optional(StoredSettings::GetString("Sample.Progress"))
                   : std::nullopt;
    }

    static std::string DigestOf(const std::optional<std::string>& text) {
        return text ? Engine::Crypto::ToHex(Engine::Crypto::Sha1(*text)) : std::string();
    }

    static std::optional<std::string> StampIn(Method place) {
        if (place == Method::File) {
            return FileSystem::Read(StampFile());
        }
        if (!StoredSettings::HasKey(StampKey)) {
            return std::nullopt;
        }
        return StoredSettings::HasString(StampKey) ? StoredSettings::GetString(StampKey) : std::string();
    }

    /// The digest build's stamp: its digests, and the last newest mark it holds; any other word says nothing.
    struct DigestStamp {
        std::vector<std::string> outdated;
        std::optional<std::string> newest;
    };

    static bool IsDigest(std::string_view word) {
        return word.size() == 40 && word.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    }

    static DigestStamp ParseDigests(const std::optional<std::string>& stamp) {
        DigestStamp parsed;
        std::istringstream words(stamp.value_or(""));
        for (std::string word; words >> word;) {
            if (IsDigest(word)) {
                parsed.outdated.push_back(word);
            } else if (word.starts_with("newest=") && IsDigest(word.substr(7))) {
                parsed.newest = word.substr(7);
            }
        }
        return parsed;
    }

    static void StampByDigests(Method method, const std::string& text) {
        const Method other = method == Method::File ? Method::StoredSettings : Method::File;
        const std::optional<std::string> otherText = TextIn(other);
        if (!otherText || *otherText == text) {
            return;
        }
        for (const Method stamped : {method, other}) {
            DigestStamp stamp = ParseDigests(StampIn(stamped));
            std::erase(stamp.outdated, DigestOf(text));
            if (std::ranges::find(stamp.outdated, DigestOf(otherText)) == stamp.outdated.end()) {
                stamp.outdated.push_back(DigestOf(otherText));
            }
            if (stamp.outdated.size() > 64) {
                stamp.outdated.erase(stamp.outdated.begin());
            }
            std::string words = fmt::format("{}", fmt::join(stamp.outdated, " "));
            if (stamped == Method::File && method == Method::StoredSettings) {
                words += " newest=" + DigestOf(text);
            }
            if (stamped == Method::File) {
                FileSystem::Replace(StampFile(), words);
            } else {
                StoredSettings::SetString(StampKey, words);
            }
        }
    }

    static Method NewestPlaceByDigests() {
        const std::optional<std::string> inSettingsText = TextIn(Method::StoredSettings);
        const std::optional<std::string> inFileText = TextIn(Method::File);
        if (!inSettingsText || !inFileText) {
            return inSettingsText ? Method::StoredSettings : Method::File;
        }
        const std::optional<std::string> settingsStamp = StampIn(Method::StoredSettings);
        const DigestStamp stamps[] = {ParseDigests(settingsStamp), ParseDigests(StampIn(Method::File))};
        const DigestStamp& ofSettings = stamps[0];
        const DigestStamp& ofFile = stamps[1];
        const std::string inSettings = DigestOf(inSettingsText);
        const std::string inFile = DigestOf(inFileText);
        const auto isNamed = [&](const std::string& digest) {
            return std::ranges::any_of(stamps, [&](const DigestStamp& stamp) {
                return std::ranges::find(stamp.outdated, digest) != stamp.outdated.end();
            });
        };
        const bool isSettingsOutdated = isNamed(inSettings);
        const bool isFileOutdated = isNamed(inFile);
        const auto lastOfSettings = ofSettings.outdated.empty()
                                        ? ofFile.outdated.end()
                                        : std::ranges::find(ofFile.outdated, ofSettings.outdated.back());
        const bool isSettingsStampBehind =
            settingsStamp ? lastOfSettings != ofFile.outdated.end() && lastOfSettings + 1 != ofFile.outdated.end()
                          : !ofFile.outdated.empty();
        const bool isSettingsFromBeforeTheFile =
            !isSettingsOutdated && ofFile.newest != inSettings && isSettingsStampBehind;
        if (isSettingsOutdated != isFileOutdated) {
            return isSettingsOutdated || isSettingsFromBeforeTheFile ? Method::File : Method::StoredSettings;
        }
        if (isSettingsOutdated) {
            for (const DigestStamp& stamp : stamps) {
                const auto settingsAt = std::ranges::find(stamp.outdated, inSettings);
                const auto fileAt = std::ranges::find(stamp.outdated, inFile);
                if (settingsAt != stamp.outdated.end() && fileAt != stamp.outdated.end() && settingsAt != fileAt) {
                    return settingsAt > fileAt ? Method::StoredSettings : Method::File;
                }
            }
            return Record();
        }
        return isSettingsFromBeforeTheFile ? Method::File : Record();
    }

    /// As every earlier build read a save file: the length, that many bytes, deciphered; the bytes after them never.
    static std::optional<std::string> TextOfFile(const std::optional<std::string>& bytes) {
        if (!bytes) {
            return std::nullopt;
        }
        std::size_t length = 0;
        std::size_t at = 0;
        for (unsigned shift = 0; at < bytes->size(); shift += 7U) {
            const auto byte = static_cast<unsigned char>((*bytes)[at++]);
            length |= std::size_t{byte % 0x80U} << shift;
            if (byte < 0x80) {
                break;
            }
        }
        return SaveFile::Decipher(std::string_view(*bytes).substr(at, length), PassPhrase);
    }

    static std::string WithLengthPrefix(const std::string& text) {
        std::string bytes;
        for (std::size_t length = text.size();; length >>= 7U) {
            bytes += static_cast<char>(length < 0x80 ? length : (length % 0x80) + 0x80);
            if (length < 0x80) {
                break;
            }
        }
        return bytes + text;
    }
};

TEST_F(SaveManagerTest, WhatAnEarlierBuildStoresLaterIsNewerAndWhatThisOneStoresLaterTooBothWays) {
    for (const auto& [build, kind] : {std::pair("the build before stamps", EarlierBuild::Kind::BeforeStamps),
                                      std::pair("the counter build", EarlierBuild::Kind::Counter),
                                      std::pair("the digest build", EarlierBuild::Kind::Digests)}) {
        for (const auto& [earlier, isStampFileLost] : {std::pair(Method::StoredSettings, false),
                                                       std::pair(Method::File, false), std::pair(Method::File, true)}) {
            const Method other = earlier == Method::File ? Method::StoredSettings : Method::File;
            SCOPED_TRACE(fmt::format("{} by {}{}", build, Engine::EnumName(earlier),
                                     isStampFileLost ? ", its stamp file lost" : ""));

            // This build moves the saves to the other method, and stores there; the earlier build reads them there.
            StartAfresh(earlier, 2);
            Launch(other);
            Store(3);
            App().Quit();
            EXPECT_EQ(EarlierBuild::LevelItReads(kind), 3);

            // The earlier build stores its progress by its own method, where this build's copy is older and stamped.
            EarlierBuild::Store(kind, earlier, 4);
            if (isStampFileLost) {
                FileSystem::Remove(DataFolder() / "Sample.Progress.stamp");
            }
            int level = 4;
            for (const Method method : {other, earlier, other}) {
                Launch(method);
                EXPECT_EQ(Progress::level, level) << Engine::EnumName(method);
                Store(++level);
                App().Quit();
                EXPECT_EQ(EarlierBuild::LevelItReads(kind), Progress::level);
            }

            // And what this build stores after the earlier one stays the newer for both.
            EarlierBuild::Store(kind, other, 10);
            Launch(earlier);
            EXPECT_EQ(Progress::level, 10);
            Store(11);
            App().Quit();
            EXPECT_EQ(EarlierBuild::LevelItReads(kind), 11);
            Launch(other);
            EXPECT_EQ(Progress::level, 11);
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        }
    }
}

TEST_F(SaveManagerTest, AStampThatCannotBeWrittenFailsTheStoreBeforeAnyCopyIsWritten) {
    for (const Method newer : {Method::File, Method::StoredSettings}) {
        SCOPED_TRACE(fmt::format("the newer copy by {}", Engine::EnumName(newer)));
        const Method older = newer == Method::File ? Method::StoredSettings : Method::File;
        StartAfresh(older, 2);
        Launch(newer);
        TakeErrors();
        FileSystem::SetDriver(
            std::make_shared<FailingFile>(DataFolder() / "Sample.Progress.stamp", FailingFile::Writing));
        Store(3);
        FileSystem::SetDriver({});
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The save Sample.Progress could not be stored")));

        // Killed then, before a later store could mend it.
        for (const Method method : {newer, older}) {
            Launch(method);
            EXPECT_EQ(Progress::level, 2) << Engine::EnumName(method);
            EXPECT_EQ(Room::index, 2) << Engine::EnumName(method);
            App().Quit();
        }
    }
}

/// A stamp that the disk fails to give may well be sound: tried again, then held as every guarded file is, never set
/// aside nor written over in that run, and the run after reads it.
TEST_F(SaveManagerTest, AStampFileThatTheDiskFailsToGiveIsHeldAndNeverSetAside) {
    const Engine::Path stampFile = DataFolder() / "Sample.Progress.stamp";
    StartAfresh(Method::File, 2);
    Launch(Method::StoredSettings);
    Store(3);
    App().Quit();
    const std::string stamp = FileSystem::Read(stampFile).value();

    const auto failing = std::make_shared<FailingFile>(stampFile, FailingFile::Reading);
    FileSystem::SetDriver(failing);
    Launch(Method::StoredSettings);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("nothing is stored over it until the next launch")));
    EXPECT_EQ(Progress::level, 3);
    Store(4);
    FileSystem::SetDriver({});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The save Sample.Progress could not be stored")));
    App().Quit();
    EXPECT_EQ(FileSystem::Read(stampFile), stamp);
    EXPECT_THAT(FileSystem::KeptCopies(stampFile), testing::IsEmpty());

    for (const Method method : {Method::File, Method::StoredSettings}) {
        Launch(method);
        EXPECT_EQ(Progress::level, 3) << Engine::EnumName(method);
        App().Quit();
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(SaveManagerTest, AFailingDiskIsReportedOnceForEachCauseUntilItClears) {
    StartAfresh(Method::File, 2);
    FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Die, 1));
    // Each class alone, then both together, which write the journal first.
    for (int store = 0; store < 3; ++store) {
        SaveManager::SaveClass(typeid(Progress), true);
        SaveManager::SaveClass(typeid(Room), true);
        SaveManager::SaveAllClasses(true);
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Sample.Progress"), HasSubstr("room"),
                                          HasSubstr("journal could not be written")));

    FileSystem::SetDriver({});
    Store(3);
    FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Die, 1));
    SaveManager::SaveClass(typeid(Progress), true);
    SaveManager::SaveAllClasses(true);
    FileSystem::SetDriver({});
    EXPECT_THAT(TakeErrors(), testing::SizeIs(2));
}

TEST_F(SaveManagerTest, HostileFilesLoadOrAreKeptAside) {
    StartAfresh(Method::File, 2);
    const std::string sound = FileSystem::Read(ProgressFile()).value();
    SaveManager::SaveSaveFile("Sample.Progress", std::string(100'000, '['));

    std::vector<std::string> broken = {FileSystem::Read(ProgressFile()).value(), "\xFF\xFF\xFF\xFF\x7F" + sound,
                                       std::string(9, '\x80')};
    for (std::size_t length = 0; length < sound.size(); ++length) {
        broken.push_back(sound.substr(0, length));
    }
    const std::size_t surelyBrokenCount = broken.size();
    for (std::size_t bit = 0; bit < sound.size() * 8; ++bit) {
        broken.push_back(sound);
        broken.back()[bit / 8] ^= static_cast<char>(1U << (bit % 8));
    }
    // With no last good copy to stand in, each damaged file costs the class.
    FileSystem::Remove(FileSystem::LastGoodCopy(ProgressFile()));

    for (std::size_t index = 0; index < broken.size(); ++index) {
        FileSystem::Replace(ProgressFile(), broken[index]);
        SaveManager::ResetSaveClass(typeid(Progress));
        SaveManager::LoadAllClasses(false);

        const std::size_t errorCount = TakeErrors().size();
        if (index < surelyBrokenCount || errorCount > 0) {
            EXPECT_EQ(errorCount, 1U) << index;
            EXPECT_EQ(Progress::level, 1) << index;
            EXPECT_EQ(FileSystem::Read(FileSystem::KeptCopies(ProgressFile()).back()), broken[index]) << index;
        }
    }
}

TEST_F(SaveManagerTest, DeletingResetsTheClassAndItsStoredText) {
    StartAfresh(Method::File, 2);
    SaveManager::DeleteSaveClass(typeid(Progress));
    EXPECT_EQ(Progress::level, 1);

    Launch(Method::File);
    EXPECT_TRUE(Progress::cards.empty());
    EXPECT_EQ(Room::index, 2);
}

TEST_F(SaveManagerTest, AResetOfTheClassLeavesItsMarkedFieldsAlone) {
    RegisterSaveClass<Streak>();
    Launch(Method::StoredSettings);
    Streak::days = 3;
    Streak::_best = 5;
    SaveManager::SaveClass(typeid(Streak), false);
    EXPECT_EQ(StoredSettings::GetString("Sample.Streak"), R"({"days":3,"_best":5})");

    SaveManager::ResetSaveClass(typeid(Streak));
    EXPECT_EQ(Streak::days, 0);
    EXPECT_EQ(Streak::_best, 5);
    SaveManager::ResetField("_best", typeid(Streak), false);
    EXPECT_EQ(Streak::_best, 0);
}

TEST_F(SaveManagerTest, MisuseIsLogged) {
    Launch(Method::StoredSettings);
    EXPECT_FALSE(Spawn<SaveManager>());
    EXPECT_FALSE(SaveManager::SaveClass(typeid(OtherRoom), false));
    RegisterSaveClass<OtherRoom>();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already another instance"),
                                          "Sample.OtherRoom class is can not be saved this type.",
                                          "Duplicated CustomKeyName at SaveDefinitionClassAttribute is : room"));
}

} // namespace

TEST_F(SaveManagerTest, TheStoresOfAFrameReachTheDiskOnceAtItsEndWhatGivesBeforeWhatCost) {
    for (const Method method : {Method::StoredSettings, Method::File}) {
        SCOPED_TRACE(Engine::EnumName(method));
        StartAfresh(method, 2);
        std::vector<std::string> written;
        SaveManager::OnSaveClassSaved.Subscribe(Engine::Scene::FindFirst<SaveManager>(),
                                                [&](std::type_index type, bool /*isAutoSave*/) {
                                                    written.push_back(type == typeid(Room) ? "room" : "progress");
                                                });

        // One payment: the cost is asked for first, then what it gives, then the cost again.
        const auto pay = [](int value) {
            Progress::level = value;
            SaveManager::SaveClassAtFrameEnd(typeid(Progress));
            Room::index = value;
            SaveManager::SaveClassAtFrameEnd(typeid(Room));
            SaveManager::SaveClassAtFrameEnd(typeid(Progress));
        };
        const auto stored = [method] {
            return method == Method::File ? SaveManager::ReadSaveFile("room") : StoredSettings::GetString("room");
        };
        std::string inTheFrame;
        Engine::MainThread::Post([&] {
            pay(3);
            inTheFrame = stored();
        });
        RunFrames(1);
        EXPECT_EQ(inTheFrame, R"({"index":2})");
        EXPECT_THAT(written, ElementsAre("room", "progress"));
        Launch(method);
        EXPECT_EQ(Progress::level, 3);
        EXPECT_EQ(Room::index, 3);

        // A pause stores at once what the frame has asked for so far.
        Engine::MainThread::Post([&] {
            pay(5);
            App().SetPaused(true);
            inTheFrame = stored();
        });
        RunFrames(1);
        EXPECT_EQ(inTheFrame, R"({"index":5})");
        Launch(method);
        EXPECT_EQ(Progress::level, 5);
    }
}
