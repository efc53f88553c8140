#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/platform/config.h"
#include "engine/platform/guarded_file.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "support/file_faults.h"
#include "support/temp_folder.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Takes the log for as long as it lives.
class CapturedLog {
public:
    CapturedLog() {
        Log::SetSink([this](Log::Level level, std::string_view line) { _lines.emplace_back(level, line); });
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { Log::SetSink({}); }

    std::vector<std::string> Take(Log::Level level) {
        std::vector<std::string> taken;
        std::erase_if(_lines, [&](const auto& line) {
            if (line.first == level) {
                taken.push_back(line.second);
            }
            return line.first == level;
        });
        return taken;
    }

private:
    std::vector<std::pair<Log::Level, std::string>> _lines;
};

/// The stored settings belong to the running engine: one runs for the test, on a data folder of its own, and the test
/// opens the settings files it reads in place of that folder's.
class RunningEngine {
public:
    RunningEngine() : _application({.dataFolder = _folder / "data"}) {}

private:
    Testing::TempFolder _folder;
    Application _application;
};

mode_t ModeOf(const Path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

std::vector<std::string> NamesOf(const std::vector<Path>& paths) {
    std::vector<std::string> names;
    for (const Path& path : paths) {
        names.push_back(path.filename().string());
    }
    return names;
}

TEST(FileSystem, AReplacedFileIsWhollyOldOrWhollyNew) {
    const Testing::TempFolder folder;
    const Path file = folder / "saves/game.bin";

    Testing::SweepFileFaults({
        .prepare = [&] { FileSystem::Replace(file, "old content"); },
        .act = [&] { FileSystem::Replace(file, "new and longer content"); },
        .verify =
            [&](bool wasFaulted) {
                // A fault after the rename, while its folder is synced, leaves the new content.
                const std::optional<std::string> content = FileSystem::Read(file);
                if (wasFaulted) {
                    EXPECT_THAT(content.value_or(""), testing::AnyOf("old content", "new and longer content"));
                } else {
                    EXPECT_EQ(content, "new and longer content");
                }
            },
    });
    EXPECT_EQ(FileSystem::List(file.parent_path()).size(), 1U);
}

/// A file ordered by when it was made keeps that time through every replace; any other file, such as a save, gets the
/// time of its new content, by which copy and backup tools see that it changed.
TEST(FileSystem, AReplacedFileKeepsTheTimeItWasMadeOnlyWhereItIsAskedTo) {
    const Testing::TempFolder folder;
    const auto madeOf = [&](const std::string& name) {
        for (const FileEntry& entry : FileSystem::List(folder.Path())) {
            if (entry.path.filename() == name) {
                return entry.created;
            }
        }
        ADD_FAILURE() << name << " is not listed";
        return std::chrono::system_clock::time_point{};
    };
    // Made long ago, by the times set on them, a day apart.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    const char* names[] = {"ordered", "second", "saved", "kept"};
    for (int index = 0; index < 4; ++index) {
        FileSystem::Replace(folder / names[index], "1");
        std::filesystem::last_write_time(folder / names[index], longAgo + std::chrono::hours(24 * index));
    }
    const auto ordered = madeOf("ordered");
    ASSERT_LT(ordered, madeOf("second"));
    const auto yesterday = std::chrono::system_clock::now() - std::chrono::hours(24);

    for (const char* content : {"one", "one more", "and one more"}) {
        FileSystem::Replace(folder / "ordered", content, FileSystem::Made::AsBefore);
        FileSystem::Replace(folder / "saved", content);
        FileSystem::ReplaceKeepingLastGood(folder / "kept", content);
    }
    EXPECT_EQ(madeOf("ordered"), ordered);
    EXPECT_LT(madeOf("ordered"), madeOf("second"));
    EXPECT_EQ(FileSystem::Read(folder / "ordered"), "and one more");
    for (const char* name : {"saved", "kept"}) {
        EXPECT_GT(std::filesystem::last_write_time(folder / name), longAgo + std::chrono::hours(24 * 300)) << name;
        EXPECT_GT(madeOf(name), yesterday) << name;
    }
}

TEST(FileSystem, AMissingFileIsNoFailureButAnUnreadableOneIs) {
    const Testing::TempFolder folder;
    EXPECT_EQ(FileSystem::Read(folder / "missing"), std::nullopt);
    EXPECT_TRUE(FileSystem::List(folder / "missing").empty());
    EXPECT_NO_THROW(FileSystem::Remove(folder / "missing"));
    EXPECT_THROW(FileSystem::Read(folder.Path()), FileError);

    FileSystem::Append(folder / "log", "one");
    FileSystem::Append(folder / "log", std::string("\0two", 4));
    EXPECT_EQ(FileSystem::Read(folder / "log"), std::string("one\0two", 7));
}

TEST(FileSystem, AReplaceThatKeepsTheLastGoodCopyLeavesTheOldOrTheNewContentAndAGoodCopy) {
    const Testing::TempFolder folder;
    const Path file = folder / "settings.json";
    const Path lastGood = FileSystem::LastGoodCopy(file);

    Testing::SweepFileFaults({
        .prepare =
            [&] {
                FileSystem::Replace(file, "older");
                FileSystem::ReplaceKeepingLastGood(file, "old");
            },
        .act = [&] { FileSystem::ReplaceKeepingLastGood(file, "new"); },
        .verify =
            [&](bool wasFaulted) {
                const std::optional<std::string> content = FileSystem::Read(file);
                if (wasFaulted) {
                    EXPECT_THAT(content ? *content : FileSystem::Read(lastGood).value_or(""),
                                testing::AnyOf("old", "new"));
                } else {
                    EXPECT_EQ(content, "new");
                }
                EXPECT_THAT(FileSystem::Read(lastGood).value_or(""), testing::AnyOf("older", "old"));
                if (!wasFaulted) {
                    EXPECT_EQ(FileSystem::Read(lastGood), "old");
                }
            },
    });
    EXPECT_EQ(FileSystem::List(folder.Path()).size(), 2U) << "no temporary file is left behind";

    // A missing file leaves the copy where it is; a plain replace never touches it.
    FileSystem::Remove(file);
    FileSystem::ReplaceKeepingLastGood(file, "newer");
    FileSystem::Replace(file, "newest");
    EXPECT_EQ(FileSystem::Read(lastGood), "old");
}

TEST(GuardedFile, AFileWhoseEarlierContentWouldDoHarmNeitherKeepsNorTakesACopy) {
    const Testing::TempFolder folder;
    const Path file = folder / "sent";
    Engine::GuardedFile guarded(file, Engine::GuardedFile::Copy::None);
    guarded.Write("sent");
    guarded.Write("unsent");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::LastGoodCopy(file)));

    // Nor does it take one that something else left, whichever way it is asked: a missing file stays missing, and a
    // damaged one kept aside leaves none in its place.
    FileSystem::Replace(FileSystem::LastGoodCopy(file), "sent");
    FileSystem::Remove(file);
    Engine::GuardedFile missing(file, Engine::GuardedFile::Copy::None);
    EXPECT_FALSE(missing.Read().has_value());
    EXPECT_FALSE(missing.ReadLastGood().has_value());
    EXPECT_FALSE(missing.Exists());
    guarded.Write("damaged");
    EXPECT_TRUE(guarded.KeepAside().has_value());
    EXPECT_FALSE(FileSystem::Exists(file));
    EXPECT_FALSE(guarded.Exists());
    EXPECT_EQ(guarded.KeepLastGoodAside(), std::nullopt);
    guarded.Write("removed");
    guarded.Remove();
    EXPECT_FALSE(FileSystem::Exists(file));
    EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)), "sent");
}

/// What the disk failed to give may well be sound: no write, removal or keeping aside changes it in this run.
TEST(GuardedFile, AHeldFileIsNeitherWrittenNorRemovedNorKeptAside) {
    const Testing::TempFolder folder;
    for (const Engine::GuardedFile::Copy copy :
         {Engine::GuardedFile::Copy::LastGood, Engine::GuardedFile::Copy::None}) {
        const Path file = folder / "held";
        FileSystem::Replace(file, "sound");
        FileSystem::Replace(FileSystem::LastGoodCopy(file), "older");
        Engine::GuardedFile guarded(file, copy);
        guarded.Hold();
        EXPECT_THROW(guarded.Write("other"), Engine::FileHeldError);
        EXPECT_THROW(guarded.Remove(), Engine::FileHeldError);
        EXPECT_EQ(guarded.KeepAside(), std::nullopt);
        EXPECT_EQ(guarded.KeepLastGoodAside(), std::nullopt);
        EXPECT_EQ(FileSystem::Read(file), "sound");
        EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)), "older");
        EXPECT_THAT(FileSystem::KeptCopies(file), testing::IsEmpty());
        EXPECT_THAT(FileSystem::KeptCopies(FileSystem::LastGoodCopy(file)), testing::IsEmpty());
    }
}

TEST(FileSystem, OnlyPlainFilesAreReadAndNothingIsWrittenThroughALink) {
    struct Case {
        const char* what;
        std::function<void(const Path& at, const Path& elsewhere)> make;
        bool isReadThrough;
    };
    const std::vector<Case> cases = {
        {"a link to a file",
         [](const Path& at, const Path& elsewhere) { std::filesystem::create_symlink(elsewhere, at); }, true},
        {"a link to a device", [](const Path& at, const Path&) { std::filesystem::create_symlink("/dev/null", at); },
         false},
        {"a named pipe", [](const Path& at, const Path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false},
        {"a folder", [](const Path& at, const Path&) { std::filesystem::create_directory(at); }, false},
    };
    using Operation = std::function<void(const Path&)>;
    const std::vector<std::pair<const char*, Operation>> writes = {
        {"append", [](const Path& file) { FileSystem::Append(file, "ours"); }},
        {"replace", [](const Path& file) { FileSystem::Replace(file, "ours"); }},
        {"replace keeping the last good copy",
         [](const Path& file) { FileSystem::ReplaceKeepingLastGood(file, "ours"); }},
    };

    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        {
            const Testing::TempFolder folder;
            FileSystem::Replace(folder / "elsewhere", "theirs");
            test.make(folder / "file", folder / "elsewhere");
            const auto start = std::chrono::steady_clock::now();
            if (test.isReadThrough) {
                EXPECT_EQ(FileSystem::Read(folder / "file"), "theirs");
            } else {
                EXPECT_THROW(FileSystem::Read(folder / "file"), ForeignFileError);
            }
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "reading never waits";
        }

        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(name);
            const Testing::TempFolder folder;
            FileSystem::Replace(folder / "elsewhere", "theirs");
            test.make(folder / "file", folder / "elsewhere");
            const mode_t kind = ModeOf(folder / "file") & S_IFMT;

            CapturedLog log;
            write(folder / "file");
            EXPECT_THAT(log.Take(Log::Level::Error),
                        ElementsAre(HasSubstr("kept aside as file.corrupt.1, and a file made in its place")));
            EXPECT_EQ(FileSystem::Read(folder / "file"), "ours");
            EXPECT_EQ(FileSystem::Read(folder / "elsewhere"), "theirs");
            EXPECT_EQ(ModeOf(folder / "file.corrupt.1") & S_IFMT, kind);
            EXPECT_FALSE(FileSystem::Exists(FileSystem::LastGoodCopy(folder / "file")));
        }
    }

    // What the program keeps it reads at its own name too, never through a link.
    const Testing::TempFolder folder;
    FileSystem::Replace(folder / "elsewhere", "theirs");
    Paths::SetData(folder / "data");
    FileSystem::CreateFolder(folder / "data");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "data" / "file");
    EXPECT_THROW(FileSystem::Read(folder / "data" / "file"), ForeignFileError);
    EXPECT_THROW(FileSystem::ReadRange(folder / "data" / "file", 0, 1), ForeignFileError);
    EXPECT_TRUE(FileSystem::List(folder / "data").empty());

    // A file is said to be made in its place only once it is: the append refused, the listing, the move, the sync of
    // the folder, then the append that fails.
    FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Fail, 5));
    CapturedLog log;
    EXPECT_THROW(FileSystem::Append(folder / "data" / "file", "ours"), FileError);
    FileSystem::SetDriver(nullptr);
    EXPECT_THAT(log.Take(Log::Level::Error),
                ElementsAre(AllOf(HasSubstr("kept aside as file.corrupt.1."), testing::Not(HasSubstr("a file made")))));
    EXPECT_EQ(FileSystem::Read(folder / "elsewhere"), "theirs");
    Paths::SetData({});
}

TEST(Config, AnythingButAPlainFileNamedLikeAConfigurationFileStopsTheStart) {
    const Testing::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "endpoints.json").c_str(), 0600), 0);
    try {
        Config::Open(folder.Path());
        ADD_FAILURE() << "a pipe was taken for a configuration file";
    } catch (const ForeignFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("endpoints.json: it is a named pipe"));
    }
}

TEST(FileSystem, KeptCopiesAreNumberedAndTheFiveNewestStay) {
    const Testing::TempFolder folder;
    const Path file = folder / "game.bin";
    FileSystem::Replace(folder / "game.bin.corrupt", "from an earlier version");
    FileSystem::Replace(folder / "game.bin.corrupt.x", "not a kept copy");
    FileSystem::Replace(folder / "other.bin.corrupt.9", "of another file");

    for (int copy = 1; copy <= 3; ++copy) {
        FileSystem::Replace(file, std::to_string(copy));
        EXPECT_EQ(FileSystem::MoveAside(file), folder / fmt::format("game.bin.corrupt.{}", copy));
    }
    EXPECT_EQ(FileSystem::KeepCopy(file, "4"), folder / "game.bin.corrupt.4");
    EXPECT_THAT(NamesOf(FileSystem::KeptCopies(file)),
                ElementsAre("game.bin.corrupt", "game.bin.corrupt.1", "game.bin.corrupt.2", "game.bin.corrupt.3",
                            "game.bin.corrupt.4"));

    for (int copy = 5; copy <= 7; ++copy) {
        FileSystem::Replace(file, std::to_string(copy));
        EXPECT_TRUE(FileSystem::KeepAside(file));
    }
    const std::vector<Path> kept = FileSystem::KeptCopies(file);
    EXPECT_THAT(NamesOf(kept), ElementsAre("game.bin.corrupt.3", "game.bin.corrupt.4", "game.bin.corrupt.5",
                                           "game.bin.corrupt.6", "game.bin.corrupt.7"));
    EXPECT_EQ(FileSystem::Read(kept.back()), "7");
    EXPECT_TRUE(FileSystem::Exists(folder / "game.bin.corrupt.x"));
    EXPECT_TRUE(FileSystem::Exists(folder / "other.bin.corrupt.9"));
    EXPECT_FALSE(FileSystem::KeepAside(file)) << "nothing is there to move";
}

/// After the top of the numbering a copy is numbered from 1 again, the oldest going first as always: no damage, however
/// often, writes over another, and each name given is one that is read back.
TEST(FileSystem, AKeptCopyAtTheTopOfItsNumberingIsNeverWrittenOver) {
    const std::string top = fmt::format("s.json.corrupt.{}", FileSystem::MostNameNumber);
    const struct {
        std::vector<std::string> taken;
        std::string next;
    } rows[] = {
        {{top}, "s.json.corrupt.1"},
        {{"s.json.corrupt.1", "s.json.corrupt.2", top}, "s.json.corrupt.3"},
        {{"s.json.corrupt", "s.json.corrupt.2", top}, "s.json.corrupt.3"},
        {{fmt::format("s.json.corrupt.{}", FileSystem::MostNameNumber - 1)}, top},
        {{"s.json.corrupt.1", "s.json.corrupt.500"}, "s.json.corrupt.501"},
        // A name past the top is none of ours, and no copy.
        {{"s.json.corrupt.1000000000000000000"}, "s.json.corrupt.1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FileSystem::NameKeptCopy("s.json", row.taken).next, row.next) << row.taken.back();
    }

    const Testing::TempFolder folder;
    const Path file = folder / "s.json";
    const Path belowTheTop = folder / fmt::format("s.json.corrupt.{}", FileSystem::MostNameNumber - 1);
    FileSystem::Replace(folder / top, "top");
    FileSystem::Replace(belowTheTop, "below the top");
    for (int damage = 1; damage <= 4; ++damage) {
        FileSystem::Replace(file, fmt::format("damage {}", damage));
        EXPECT_EQ(FileSystem::MoveAside(file), folder / fmt::format("s.json.corrupt.{}", damage));
    }
    // The one below the top was the oldest, and went for the fourth.
    EXPECT_EQ(FileSystem::Read(folder / top), "top");
    EXPECT_FALSE(FileSystem::Exists(belowTheTop));
    for (int damage = 1; damage <= 4; ++damage) {
        EXPECT_EQ(FileSystem::Read(folder / fmt::format("s.json.corrupt.{}", damage)),
                  fmt::format("damage {}", damage));
    }
    EXPECT_EQ(FileSystem::NameKeptCopy("s.json", {"s.json.corrupt.4", top, "s.json.corrupt.1"}).surplus,
              std::vector<std::string>{});
    EXPECT_THAT(FileSystem::NameKeptCopy(
                    "s.json", {"s.json.corrupt.1", "s.json.corrupt.2", "s.json.corrupt.3", "s.json.corrupt.4", top})
                    .surplus,
                ElementsAre(top));
}

/// A folder whose listing fails, or comes back short, as one does when the process runs out of descriptors.
class ShortListing : public FileDriver {
public:
    explicit ShortListing(bool isFailing) : _isFailing(isFailing) {}

    std::vector<std::string> Names(const Path& folder) override {
        if (_isFailing) {
            throw FileError(fmt::format("Cannot list {}: too many open files", folder.string()));
        }
        return {};
    }

private:
    bool _isFailing;
};

/// Whatever the listing of the folder gives, a copy is kept only under a name that is free: a taken one is passed
/// over, and where none is found nothing is kept.
TEST(FileSystem, AKeptCopyNeverWritesOverAnotherWhenTheFolderIsListedShort) {
    const struct {
        std::string name;
        bool isFailing;
        bool isMoved;
        /// The copy pruned, which only names found can be.
        std::vector<int> pruned;
    } rows[] = {
        {"moved aside, the listing failing", true, true, {}},
        {"moved aside, the listing empty", false, true, {1}},
        {"a copy kept, the listing failing", true, false, {}},
        {"a copy kept, the listing empty", false, false, {1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Testing::TempFolder folder;
        const Path file = folder / "s.json";
        const auto copy = [&](int number) { return folder / fmt::format("s.json.corrupt.{}", number); };
        for (int number = 1; number <= FileSystem::KeptCopyCount; ++number) {
            FileSystem::Replace(copy(number), fmt::format("copy {}", number));
        }
        FileSystem::Replace(file, "damaged");

        FileSystem::SetDriver(std::make_shared<ShortListing>(row.isFailing));
        const std::optional<Path> kept =
            row.isMoved ? FileSystem::MoveAside(file) : std::optional(FileSystem::KeepCopy(file, "damaged"));
        FileSystem::SetDriver(nullptr);

        EXPECT_EQ(kept, copy(FileSystem::KeptCopyCount + 1));
        EXPECT_EQ(FileSystem::Read(copy(FileSystem::KeptCopyCount + 1)), "damaged");
        EXPECT_EQ(FileSystem::Exists(file), !row.isMoved);
        for (int number = 1; number <= FileSystem::KeptCopyCount; ++number) {
            const bool isPruned = std::ranges::find(row.pruned, number) != row.pruned.end();
            EXPECT_EQ(FileSystem::Read(copy(number)),
                      isPruned ? std::nullopt : std::optional(fmt::format("copy {}", number)));
        }
    }

    // Where every name tried is taken, nothing is kept and it is said once.
    const Testing::TempFolder folder;
    const Path file = folder / "s.json";
    constexpr int Taken = 100;
    for (int number = 1; number <= Taken; ++number) {
        FileSystem::Append(folder / fmt::format("s.json.corrupt.{}", number), std::to_string(number));
    }
    FileSystem::Replace(file, "damaged");
    const auto unlisted = std::make_shared<ShortListing>(true);
    CapturedLog log;
    FileSystem::SetDriver(unlisted);
    EXPECT_EQ(FileSystem::MoveAside(file), std::nullopt);
    EXPECT_THROW(FileSystem::KeepCopy(file, "damaged"), FileError);
    FileSystem::SetDriver(nullptr);
    EXPECT_THAT(log.Take(Log::Level::Warning), ElementsAre(HasSubstr("no free name")));
    EXPECT_EQ(FileSystem::Read(file), "damaged");
    EXPECT_EQ(FileDriver().Names(folder.Path()).size(), Taken + 1U) << "no copy and no temporary file is left";
    for (int number = 1; number <= Taken; ++number) {
        EXPECT_EQ(FileSystem::Read(folder / fmt::format("s.json.corrupt.{}", number)), std::to_string(number));
    }
}

TEST(FileSystem, WhatTheProgramKeepsInTheDataFolderIsItsOwnersAloneAndNothingElseIsTouched) {
    const Testing::TempFolder folder;
    const Path data = folder / "data";
    const mode_t mask = ::umask(002);
    struct Forget {
        ~Forget() { Paths::ForgetKeptNames(); }
    } forget;
    // What the program keeps, as an earlier version may have left it open to others, and what only looks like it:
    // among the look-alikes, names beside one of its own that its writer never gives.
    enum Outcome { Tightened, Removed, Untouched };
    const std::pair<const char*, Outcome> files[] = {
        {"settings.json", Tightened},
        {"settings.json.last-good", Tightened},
        {"settings.json.corrupt.2", Tightened},
        {".settings.json.corrupt.2.77.tmp", Removed},
        {"Save.bin", Tightened},
        {"Save.bin.last-good.corrupt.1", Tightened},
        {".Save.bin.77.tmp", Removed},
        {".Save.bin.corrupt.3.77.tmp", Removed},
        {".Save.bin.77.tmp.corrupt.1", Tightened},
        {"Save.bin.last-good.last-good", Untouched},
        {".Save.bin.last-good.77.tmp", Untouched},
        {"Save.stamp.corrupt.1", Tightened},
        {".Save.stamp.77.tmp", Removed},
        {"Save.stamp.last-good", Untouched},
        {".Save.stamp.corrupt.1.77.tmp", Untouched},
        {".List.bin.77.tmp", Removed},
        {"List.bin.last-good", Untouched},
        {".lock.corrupt.1", Tightened},
        {".lock.last-good", Untouched},
        {"..lock.5.tmp", Untouched},
        {"cache.corrupt.1", Tightened},
        {".cache.3.tmp", Untouched},
        {"cache/a.dat", Tightened},
        {"cache/deep/.a.dat.77.tmp", Removed},
        // Its writer removes a dot file there itself, and says so.
        {"cache/events/.a.dat.77.tmp", Tightened},
        {"cache/events/a.dat", Tightened},
        // Others write there.
        {"cache/inbox/m.json", Untouched},
        {"cache/inbox/.m.json.3.tmp", Untouched},
        {"Other.bin", Untouched},
        {".Other.bin.3.tmp", Untouched},
        {"Other.bin.corrupt.1", Untouched},
        {"x.corrupt.1", Untouched},
        {"Save.bin.notes", Untouched},
        {"Save.binary", Untouched},
        {"notes.txt", Untouched},
        {".notes.txt.77.tmp", Untouched},
        {"user/notes.txt", Untouched},
        {"user/.Save.bin.77.tmp", Untouched},
        // A folder of the user's where a file of the program's belongs is no file of its own.
        {"Save.stamp/notes.txt", Untouched},
    };
    for (const auto& [file, outcome] : files) {
        FileSystem::Replace(data / file, file);
        ::chmod((data / file).c_str(), 0664);
    }
    for (const char* name : {"cache/events", "cache/inbox"}) {
        ::chmod((data / name).c_str(), 0775);
    }
    FileSystem::Replace(folder / "linked", "");
    std::filesystem::create_symlink(folder / "linked", data / "settings.json.corrupt.3");
    ASSERT_EQ(ModeOf(data) & 0777, 0775);
    Paths::KeepInData("Save.bin", GuardedFile::NamesBeside(GuardedFile::Copy::LastGood) | FileSystem::CopyKept);
    Paths::KeepInData("Save.stamp", FileSystem::Replaced);
    Paths::KeepInData("List.bin", GuardedFile::NamesBeside(GuardedFile::Copy::None));
    Paths::KeepFolderInData("cache", FileSystem::MovedAside,
                            {{"events", FileSystem::Own::TightenedOnly}, {"inbox", FileSystem::Own::None}});
    // Declared again alike it stays; otherwise it is a fault.
    EXPECT_NO_THROW(Paths::KeepInData("Save.stamp", FileSystem::Replaced));
    EXPECT_THROW(Paths::KeepInData("Save.stamp", FileSystem::ReplacedKeepingLastGood), std::logic_error);
    EXPECT_THROW(Paths::KeepFolderInData("Save.bin", FileSystem::MovedAside), std::logic_error);
    EXPECT_THROW(Paths::KeepFolderInData("cache", FileSystem::MovedAside), std::logic_error);

    Paths::SetData(data);
    {
        const DataFolderLock lock(data);
        for (const auto& [file, outcome] : files) {
            SCOPED_TRACE(file);
            EXPECT_EQ(FileSystem::Exists(data / file), outcome != Removed);
            if (outcome != Removed) {
                EXPECT_EQ(ModeOf(data / file) & 0777, outcome == Tightened ? 0600 : 0664);
                EXPECT_EQ(FileSystem::Read(data / file), file);
            }
        }
        EXPECT_EQ(ModeOf(data / ".lock") & 0777, 0600);
        EXPECT_EQ(ModeOf(data / "cache") & 0777, 0700);
        EXPECT_EQ(ModeOf(data / "cache/deep") & 0777, 0700);
        EXPECT_EQ(ModeOf(data / "cache/events") & 0777, 0700);
        // The folder itself, and what the program does not keep, may be the user's: the home folder, say.
        for (const char* name : {"", "user", "Save.stamp", "cache/inbox"}) {
            EXPECT_EQ(ModeOf(data / name) & 0777, 0775) << name;
        }
        EXPECT_EQ(ModeOf(folder / "linked") & 0777, 0664) << "a link's target is no file of ours";

        FileSystem::Replace(data / "new/cache/a.bin", "");
        FileSystem::Append(data / "new/b.jsonl", "");
        EXPECT_EQ(ModeOf(data / "new") & 0777, 0700);
        EXPECT_EQ(ModeOf(data / "new/cache") & 0777, 0700);
        EXPECT_EQ(ModeOf(data / "new/cache/a.bin") & 0777, 0600);
        EXPECT_EQ(ModeOf(data / "new/b.jsonl") & 0777, 0600);
    }
    const Path made = folder / "made";
    { const DataFolderLock lock(made); }
    EXPECT_EQ(ModeOf(made) & 0777, 0700) << "a folder that the program makes is its owner's from the start";
    FileSystem::Replace(folder / "made outside", "");
    EXPECT_EQ(ModeOf(folder / "made outside") & 0777, 0664);
    Paths::SetData({});
    ::umask(mask);
}

TEST(DataFolderLock, RefusesASecondCopyAndAnUnusableFolder) {
    const Testing::TempFolder folder;
    {
        const DataFolderLock first(folder / "data");
        EXPECT_THROW(DataFolderLock(folder / "data"), FileError);
    }
    EXPECT_NO_THROW(DataFolderLock(folder / "data"));

    // The lock file is only a name: left behind it admits, and deleted it still refuses.
    FileSystem::Replace(folder / "data/.lock", "");
    const DataFolderLock running(folder / "data");
    FileSystem::Remove(folder / "data/.lock");
    EXPECT_THROW(DataFolderLock(folder / "data"), FileError);

    FileSystem::Replace(folder / "file", "");
    EXPECT_THROW(DataFolderLock(folder / "file/data"), FileError);
}

/// The settings are the running engine's: a run finds what the last one stored, never what it only held, and while no
/// engine runs nothing is read or kept, which is said once.
TEST(StoredSettings, BelongToTheRunningEngineAndAreRefusedWhileNoneRuns) {
    const Testing::TempFolder folder;
    {
        Application run({.dataFolder = folder / "data"});
        StoredSettings::SetInt("stored", 1);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        StoredSettings::SetInt("held", 2);
    }
    {
        CapturedLog log;
        for (int time = 0; time < 2; ++time) {
            StoredSettings::SetInt("stored", 3);
            EXPECT_EQ(StoredSettings::GetInt("stored", -1), -1);
            EXPECT_FALSE(StoredSettings::HasKey("stored"));
            EXPECT_FALSE(StoredSettings::FlushIfChanged());
        }
        EXPECT_THAT(log.Take(Log::Level::Error), ElementsAre(HasSubstr("while no engine runs")));
    }
    const Application run({.dataFolder = folder / "data"});
    EXPECT_EQ(StoredSettings::GetInt("stored"), 1);
    EXPECT_FALSE(StoredSettings::HasKey("held"));
}

TEST(StoredSettings, ValuesKeepTheirTypesAcrossLaunches) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    StoredSettings::Open(folder / "settings.json");
    StoredSettings::SetInt("count", -3);
    StoredSettings::SetFloat("whole", 2.0F);
    StoredSettings::SetFloat("broken", std::numeric_limits<float>::infinity());
    StoredSettings::SetString("name", "Zoë \"\n");
    StoredSettings::SetString("plain", "level 5, 100 coins");
    StoredSettings::SetString("key \"quoted\"", "");
    StoredSettings::SetString("broken UTF-8", "a\xC3(");
    ASSERT_TRUE(StoredSettings::FlushIfChanged());
    // Written in the layout in which the JSON library writes it.
    const std::string written = FileSystem::Read(folder / "settings.json").value();
    EXPECT_EQ(written, Json::parse(written).dump(1) + "\n");

    StoredSettings::Open(folder / "settings.json");
    EXPECT_EQ(StoredSettings::GetInt("count"), -3);
    EXPECT_EQ(StoredSettings::GetFloat("whole"), 2.0F);
    EXPECT_EQ(StoredSettings::GetString("name"), "Zoë \"\n");
    EXPECT_EQ(StoredSettings::GetString("plain"), "level 5, 100 coins");
    EXPECT_TRUE(StoredSettings::HasString("key \"quoted\""));
    EXPECT_EQ(StoredSettings::GetString("broken UTF-8"), "a\uFFFD(");
    EXPECT_EQ(StoredSettings::GetInt("whole", 9), 9);
    EXPECT_FALSE(StoredSettings::HasKey("broken"));

    {
        // A file that begins with a byte-order mark, as an editor may leave it, is read whole: it becomes the last good
        // copy at the next write.
        const std::string marked = "\xEF\xBB\xBF" + written;
        FileSystem::Replace(folder / "settings.json", marked);
        CapturedLog log;
        StoredSettings::Open(folder / "settings.json");
        EXPECT_EQ(StoredSettings::GetString("name"), "Zoë \"\n");
        StoredSettings::SetInt("written", 1);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(folder / "settings.json")), marked);
        EXPECT_THAT(log.Take(Log::Level::Warning), testing::IsEmpty());
    }

    FileSystem::Remove(folder / "settings.json");
    StoredSettings::SetInt("count", -3);
    StoredSettings::FlushIfChanged();
    EXPECT_FALSE(FileSystem::Exists(folder / "settings.json")) << "an unchanged value must not cost a write";
}

TEST(StoredSettings, AnUnreadableFileIsKeptAside) {
    const RunningEngine engine;
    for (const char* content : {"[]", "5", "", R"("count")"}) {
        const Testing::TempFolder folder;
        FileSystem::Replace(folder / "settings.json", content);
        CapturedLog log;
        StoredSettings::Open(folder / "settings.json");

        EXPECT_FALSE(StoredSettings::HasKey("count"));
        EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), content);
        EXPECT_THAT(log.Take(Log::Level::Error), ElementsAre(HasSubstr("kept aside as settings.json.corrupt.1")));
    }
}

/// Writes the level twice, so that the file holds the second and its last good copy the first.
void StoreTwice(const Path& file, int first, int second) {
    for (const int level : {first, second}) {
        StoredSettings::SetInt("level", level);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
    }
    ASSERT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)).value_or("").find(std::to_string(second)),
              std::string::npos);
}

TEST(StoredSettings, InPlaceOfAnUnreadableFileItsLastGoodCopyIsLoadedAndNeverPushedOutByDamage) {
    const RunningEngine engine;
    const std::vector<std::pair<const char*, std::function<void(const Path&)>>> damages = {
        {"no object", [](const Path& file) { FileSystem::Replace(file, R"([{"level": 9}])"); }},
        {"a file larger than any save, refused by its size before it is read",
         [](const Path& file) {
             // Sparse: the size alone is large, and a read of the file would cost the test its seconds.
             FileSystem::Replace(file, R"({"level": 9})");
             std::filesystem::resize_file(file, GuardedFile::LargestFile + 1);
         }},
        {"a pipe",
         [](const Path& file) {
             FileSystem::Remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"a folder",
         [](const Path& file) {
             FileSystem::Remove(file);
             FileSystem::CreateFolder(file / "inside");
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        const Testing::TempFolder folder;
        const Path file = folder / "settings.json";
        StoredSettings::Open(file);
        StoreTwice(file, 1, 2);

        // Twice in a row: each damaged file is kept, and each time the progress of the last good copy comes back.
        for (const int time : {1, 2}) {
            damage(file);
            CapturedLog log;
            StoredSettings::Open(file);
            EXPECT_EQ(StoredSettings::GetInt("level"), time == 1 ? 1 : 3);
            EXPECT_THAT(log.Take(Log::Level::Error),
                        ElementsAre(HasSubstr(fmt::format("kept aside as settings.json.corrupt.{}; their last good "
                                                          "copy was loaded in their place",
                                                          time))));
            StoreTwice(file, 3, 4);
        }
        EXPECT_EQ(FileSystem::KeptCopies(file).size(), 2U);
    }
}

/// Damage inside one member costs that member alone: it comes from the last good copy, then reads as absent, with one
/// warning, and the members around it are read from the damaged file. The run that found it never pushes the copy out.
TEST(StoredSettings, ADamagedMemberComesFromTheLastGoodCopyAndTheRestFromTheFile) {
    const RunningEngine engine;
    const std::string deep = std::string(101, '[') + std::string(101, ']');
    struct Damage {
        const char* what;
        std::string content;
        /// The text breaks off inside the member, so that what follows it is lost too.
        bool isCut = false;
        /// What the warning names the damaged member by.
        const char* named = "unread";
        /// The member was deleted before the damage, and stays so: the text lacks it before where it breaks off.
        bool isDeleted = false;
    };
    const Damage damages[] = {
        {"a bad byte", "{\"level\": 9, \"unread\": \"caf\xE9\", \"after\": 5}"},
        {"a raw nul", std::string("{\"level\": 9, \"unread\": \"a\0b\", \"after\": 5}", 41)},
        {"deep nesting", R"({"level": 9, "unread": )" + deep + R"(, "after": 5})"},
        {"a string that lost its closing quote", R"({"level": 9, "unread": "ab, "after": 5})"},
        {"a string that lost its opening quote", R"({"level": 9, "unread": ab", "after": 5})"},
        {"a key found twice, and a value of no stored type", R"({"level": 9, "unread": true, "level": 7, "after": 5})"},
        {"a cut", R"({"level": 9, "unread": "ab)", true},
        // The file is written in key order, so a key that cannot be read is known by the keys around it.
        {"a bad byte in a key",
         "{\"after\": 5, \"level\": 9, \"unr\xFF"
         "ad\": \"new\", \"zed\": 1}",
         false, "unr"},
        {"a raw control character in a key", "{\"after\": 5, \"level\": 9, \"unr\tad\": \"new\"}", false, "unr"},
        {"an escape that means nothing in a key", R"({"after": 5, "level": 9, "unr\qad": "new", "zed": 1})", false,
         "unr"},
        {"a cut behind a deleted key", R"({"after": 5, "level": 9, "very": 1, "zed": "ab)", false, "stop making sense",
         true},
    };
    for (const Damage& damage : damages) {
        for (const bool hasCopy : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", damage.what, hasCopy ? "with a last good copy" : "without one"));
            const Testing::TempFolder folder;
            const Path file = folder / "settings.json";
            StoredSettings::Open(file);
            StoredSettings::SetString("unread", "old");
            StoreTwice(file, 1, 2);
            if (!hasCopy) {
                FileSystem::Remove(FileSystem::LastGoodCopy(file));
            }
            const std::optional<std::string> copy = FileSystem::Read(FileSystem::LastGoodCopy(file));

            FileSystem::Replace(file, damage.content);
            CapturedLog log;
            StoredSettings::Open(file);
            EXPECT_EQ(StoredSettings::GetInt("level"), 9);
            EXPECT_EQ(StoredSettings::GetString("unread", "absent"), hasCopy && !damage.isDeleted ? "old" : "absent");
            EXPECT_EQ(StoredSettings::GetInt("after"), damage.isCut ? 0 : 5);
            const auto naming = damage.isCut ? HasSubstr("stop making sense") : HasSubstr(damage.named);
            const testing::Matcher<const std::string&> deleted =
                damage.isDeleted ? testing::Matcher<const std::string&>(testing::Not(HasSubstr("unread"))) : testing::_;
            EXPECT_THAT(log.Take(Log::Level::Warning),
                        ElementsAre(AllOf(naming, HasSubstr("settings.json.corrupt.1"), deleted)));
            EXPECT_THAT(log.Take(Log::Level::Error), testing::IsEmpty());
            EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), damage.content);

            StoredSettings::SetInt("level", 10);
            ASSERT_TRUE(StoredSettings::FlushIfChanged());
            EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)), copy);
            StoredSettings::Open(file);
            EXPECT_EQ(StoredSettings::GetInt("level"), 10);
            EXPECT_THAT(log.Take(Log::Level::Warning), testing::IsEmpty());
        }
    }
}

TEST(StoredSettings, SettingsLargerThanAnyFileAreNotWrittenAndTheFileKeepsWhatItHeld) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    const Path file = folder / "settings.json";
    StoredSettings::Open(file);
    StoreTwice(file, 1, 2);
    const std::string held = FileSystem::Read(file).value();

    StoredSettings::SetString("grown", std::string(GuardedFile::LargestFile, 'x'));
    CapturedLog log;
    EXPECT_FALSE(StoredSettings::FlushIfChanged());
    EXPECT_THAT(
        log.Take(Log::Level::Error),
        ElementsAre(HasSubstr(fmt::format("more than the {} that a sound file holds", GuardedFile::LargestFile))));
    EXPECT_EQ(FileSystem::Read(file), held);
    // Until a value changes, the same text is not made again, and the disk is still not up to date.
    EXPECT_FALSE(StoredSettings::FlushIfChanged());
    EXPECT_THAT(log.Take(Log::Level::Error), IsEmpty());

    StoredSettings::DeleteKey("grown");
    StoredSettings::SetInt("level", 3);
    ASSERT_TRUE(StoredSettings::FlushIfChanged());
    StoredSettings::Open(file);
    EXPECT_EQ(StoredSettings::GetInt("level"), 3);
}

/// A text of parts split by '|', without its largest parts until at least `bytes` are freed.
StoredSettings::Shrunk WithoutLargestParts(const std::string& text, std::size_t bytes) {
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('|', begin), text.size());
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    StoredSettings::Shrunk smaller;
    for (std::size_t freed = 0; !parts.empty() && freed < bytes;) {
        const auto largest = std::ranges::max_element(parts, {}, &std::string::size);
        smaller.givenWay.push_back(fmt::format("The part of {}", largest->front()));
        freed += largest->size() + 1;
        parts.erase(largest);
    }
    if (!parts.empty()) {
        smaller.text = fmt::format("{}", fmt::join(parts, "|"));
    }
    return smaller;
}

TEST(StoredSettings, SettingsThatWouldPassTheBoundMakeRoomByOneRuleAndTheProgressIsStored) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    const Path file = folder / "settings.json";
    StoredSettings::Open(file);
    constexpr std::size_t MiB = std::size_t{1} << 20U;
    StoredSettings::SetString("Progress", std::string(MiB, 'p'));
    // The kept texts of two saves: their numbers say nothing to each other. The progress's were numbered past the
    // top of the numbering and from 1 again, so the top one is the older.
    const std::string top = fmt::format("Progress.corrupt.{}", FileSystem::MostNameNumber);
    StoredSettings::SetString(top, std::string(MiB, 'n'));
    StoredSettings::SetString("Progress.corrupt.1", std::string(MiB, 'm'));
    StoredSettings::SetString("Other.corrupt.7", std::string(MiB, 'o'));
    StoredSettings::SetString("Parts", fmt::format("{}|{}|{}", std::string(MiB, 'x'), std::string(MiB * 6 / 5, 'y'),
                                                   std::string(MiB * 4 / 5, 'z')));
    StoredSettings::GivesWayInParts("Parts", WithoutLargestParts);
    ASSERT_TRUE(StoredSettings::FlushIfChanged());
    const auto partsLeft = [] {
        const std::optional<std::string> parts = StoredSettings::GetAsText("Parts");
        return parts ? std::ranges::count(*parts, '|') + 1 : 0;
    };

    // Each time the progress grows past the bound: what gives way, and what is left. What is fetched again goes
    // first, then the kept texts, each save's oldest in turn.
    struct Step {
        std::size_t progress;
        std::vector<std::string> givesWay;
        std::vector<std::string> left;
        std::ptrdiff_t partsLeft;
    };
    const Step steps[] = {
        {MiB * 5 / 2, {"The part of y"}, {"Other.corrupt.7", "Progress.corrupt.1", top}, 2},
        {MiB * 7 / 2, {"The part of x"}, {"Other.corrupt.7", "Progress.corrupt.1", top}, 1},
        // The last part goes with the setting, which is named alone.
        {MiB * 9 / 2, {"The stored setting Parts"}, {"Other.corrupt.7", "Progress.corrupt.1", top}, 0},
        {MiB * 11 / 2, {"kept aside as Other.corrupt.7"}, {"Progress.corrupt.1", top}, 0},
        {MiB * 13 / 2, {"kept aside as " + top}, {"Progress.corrupt.1"}, 0},
        {MiB * 15 / 2, {"kept aside as Progress.corrupt.1"}, {}, 0},
    };
    const auto keptTexts = [] {
        std::vector<std::string> kept = StoredSettings::KeysStartingWith("Other.");
        std::ranges::copy(StoredSettings::KeysStartingWith("Progress."), std::back_inserter(kept));
        return kept;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.progress);
        StoredSettings::SetString("Progress", std::string(step.progress, 'p'));
        CapturedLog log;
        if (&step == &steps[0]) {
            // Nothing gives way for a write that fails, and nothing is said to: the write that succeeds says it once.
            FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Fail, 1));
            EXPECT_FALSE(StoredSettings::FlushIfChanged());
            FileSystem::SetDriver(nullptr);
            EXPECT_THAT(log.Take(Log::Level::Error), ElementsAre(HasSubstr("could not be saved")));
            EXPECT_THAT(log.Take(Log::Level::Warning), IsEmpty());
            EXPECT_EQ(partsLeft(), 3);
        }
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        std::vector<testing::Matcher<const std::string&>> givesWay;
        for (const std::string& what : step.givesWay) {
            givesWay.push_back(HasSubstr(what));
        }
        EXPECT_THAT(log.Take(Log::Level::Warning), testing::ElementsAreArray(givesWay));
        EXPECT_THAT(log.Take(Log::Level::Error), IsEmpty());

        StoredSettings::Open(file);
        EXPECT_EQ(StoredSettings::GetString("Progress").size(), step.progress);
        EXPECT_EQ(keptTexts(), step.left);
        EXPECT_EQ(partsLeft(), step.partsLeft);
        EXPECT_EQ(StoredSettings::GetString("Parts").find('y') == std::string::npos, step.partsLeft < 3)
            << "the largest part goes first";
    }

    // Nothing but what may give way does: progress larger than any file alone is refused whole, and the next progress
    // that fits is stored.
    const std::string held = FileSystem::Read(file).value();
    StoredSettings::SetString("Progress", std::string(GuardedFile::LargestFile, 'p'));
    const CapturedLog log;
    EXPECT_FALSE(StoredSettings::FlushIfChanged());
    EXPECT_EQ(FileSystem::Read(file), held);
    StoredSettings::SetString("Progress", "level 9");
    ASSERT_TRUE(StoredSettings::FlushIfChanged());
    StoredSettings::Open(file);
    EXPECT_EQ(StoredSettings::GetString("Progress"), "level 9");
}

TEST(StoredSettings, AFileTheDiskFailsToGiveIsReadAgainThenHeldForTheRunFromItsLastGoodCopy) {
    const RunningEngine engine;
    struct Case {
        std::string_view name;
        bool hasCopy;
        /// The disk fails the file's first read only, or every read of the file, or of the file and its copy.
        enum { Once, File, FileAndCopy } failing;
        int level;
    };
    for (const Case& row :
         {Case{"a failure that passes", true, Case::Once, 2}, Case{"with a last good copy", true, Case::File, 1},
          Case{"without one", false, Case::File, 0}, Case{"with a copy that fails too", true, Case::FileAndCopy, 0}}) {
        SCOPED_TRACE(row.name);
        const Testing::TempFolder folder;
        const Path file = folder / "settings.json";
        StoredSettings::Open(file);
        StoreTwice(file, 1, 2);
        if (!row.hasCopy) {
            FileSystem::Remove(FileSystem::LastGoodCopy(file));
        }
        const std::string held = FileSystem::Read(file).value();

        std::shared_ptr<FileDriver> disk = std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Fail, 1);
        if (row.failing != Case::Once) {
            std::vector<Path> unreadable{file};
            if (row.failing == Case::FileAndCopy) {
                unreadable.push_back(FileSystem::LastGoodCopy(file));
            }
            disk = std::make_shared<Testing::UnreadableFiles>(unreadable);
        }
        FileSystem::SetDriver(disk);
        CapturedLog log;
        StoredSettings::Open(file);
        FileSystem::SetDriver(nullptr);
        EXPECT_EQ(StoredSettings::GetInt("level"), row.level);
        if (row.failing == Case::Once) {
            EXPECT_FALSE(StoredSettings::IsHeld());
            EXPECT_THAT(log.Take(Log::Level::Error), IsEmpty());
            continue;
        }
        EXPECT_GE(dynamic_cast<Testing::UnreadableFiles&>(*disk).Failures(), GuardedFile::ReadAttempts);
        EXPECT_TRUE(StoredSettings::IsHeld());
        EXPECT_THAT(log.Take(Log::Level::Error),
                    ElementsAre(AllOf(HasSubstr("could not be read"),
                                      HasSubstr(row.level != 0 ? "its last good copy serves this run" : "without it"),
                                      HasSubstr("nothing is stored over it"))));

        // Nothing is written over it, nor kept aside, however often the run stores.
        for (const int level : {3, 4}) {
            StoredSettings::SetInt("level", level);
            EXPECT_FALSE(StoredSettings::FlushIfChanged());
        }
        EXPECT_THAT(log.Take(Log::Level::Error), IsEmpty());
        EXPECT_EQ(FileSystem::Read(file), held);
        EXPECT_THAT(FileSystem::KeptCopies(file), IsEmpty());

        StoredSettings::Open(file);
        EXPECT_FALSE(StoredSettings::IsHeld());
        EXPECT_EQ(StoredSettings::GetInt("level"), 2);
        StoredSettings::SetInt("level", 3);
        EXPECT_TRUE(StoredSettings::FlushIfChanged());
    }
}

TEST(StoredSettings, AFileReadInPartIsKeptAsFoundAndNeverBecomesTheLastGoodCopy) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    const Path file = folder / "settings.json";
    StoredSettings::Open(file);
    StoreTwice(file, 1, 2);
    const std::string good = FileSystem::Read(FileSystem::LastGoodCopy(file)).value();

    const std::string repeated = R"({"level": 5, "name": "a", "level": 6, "flag": true, "name": "b", "level": 7})";
    FileSystem::Replace(file, repeated);
    CapturedLog log;
    StoredSettings::Open(file);
    EXPECT_EQ(StoredSettings::GetInt("level"), 5);
    EXPECT_EQ(StoredSettings::GetString("name"), "a");
    EXPECT_THAT(log.Take(Log::Level::Warning),
                ElementsAre(AllOf(HasSubstr("read as absent: flag"), HasSubstr("first value counts: level, name"),
                                  HasSubstr("settings.json.corrupt.1"))));
    EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), repeated);

    // However often the run that found the damage writes, the copy stays; the next run's file is whole.
    for (const int level : {7, 8}) {
        StoredSettings::SetInt("level", level);
        ASSERT_TRUE(StoredSettings::FlushIfChanged());
        EXPECT_EQ(FileSystem::Read(FileSystem::LastGoodCopy(file)), good);
    }
    StoredSettings::Open(file);
    StoredSettings::SetInt("level", 9);
    ASSERT_TRUE(StoredSettings::FlushIfChanged());
    EXPECT_THAT(FileSystem::Read(FileSystem::LastGoodCopy(file)).value(), HasSubstr("8"));

    // A write cut short between its renames leaves only the copy, which stands in.
    FileSystem::Remove(file);
    StoredSettings::Open(file);
    EXPECT_EQ(StoredSettings::GetInt("level"), 8);
    EXPECT_THAT(log.Take(Log::Level::Warning), ElementsAre(HasSubstr("last good copy was loaded")));
    EXPECT_TRUE(log.Take(Log::Level::Error).empty());
}

TEST(StoredSettings, AFaultAtAnyFileOperationLeavesTheOldOrTheNewValues) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    const Path file = folder / "settings.json";
    Testing::SweepFileFaults({
        .prepare =
            [&] {
                FileSystem::Remove(file);
                StoredSettings::Open(file);
                StoreTwice(file, 1, 2);
                StoredSettings::SetInt("level", 3);
            },
        .act = [&] { StoredSettings::FlushIfChanged(); },
        .verify =
            [&](bool wasFaulted) {
                const CapturedLog log;
                StoredSettings::Open(file);
                // A fault after the last rename, while its folder is synced, leaves the new values.
                if (wasFaulted) {
                    EXPECT_THAT(StoredSettings::GetInt("level"), testing::AnyOf(2, 3));
                } else {
                    EXPECT_EQ(StoredSettings::GetInt("level"), 3);
                }
            },
    });
}

TEST(StoredSettings, ValuesOfNoStoredTypeReadAsAbsentAndTheRestIsKept) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    const std::string content = R"({"level": 7, "flag": true, "none": null, "list": [1], "object": {"a": 1},
                                    "huge": 1e400, "wide": 3000000000, "name": "Zoë", "rate": 0.5})";
    FileSystem::Replace(folder / "settings.json", content);
    std::vector<std::pair<Log::Level, std::string>> log;
    Log::SetSink([&log](Log::Level level, std::string_view line) { log.emplace_back(level, line); });
    StoredSettings::Open(folder / "settings.json");
    Log::SetSink({});

    EXPECT_EQ(StoredSettings::GetInt("level"), 7);
    EXPECT_EQ(StoredSettings::GetString("name"), "Zoë");
    EXPECT_EQ(StoredSettings::GetFloat("rate"), 0.5F);
    // A whole number beyond those held as one is kept as a real.
    EXPECT_EQ(StoredSettings::GetFloat("wide"), 3e9F);
    for (const char* key : {"flag", "none", "list", "object", "huge"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }
    EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), content);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].first, Log::Level::Warning);
    EXPECT_THAT(log[0].second, testing::HasSubstr("flag, none, list, object, huge."));
}

TEST(StoredSettings, AFailedWriteIsMadeUpForByTheNext) {
    const RunningEngine engine;
    const Testing::TempFolder folder;
    StoredSettings::Open(folder / "settings.json");
    StoredSettings::SetInt("count", 1);

    FileSystem::SetDriver(std::make_shared<Testing::FaultyDisk>(Testing::FileFault::Fail, 1));
    EXPECT_FALSE(StoredSettings::FlushIfChanged());
    EXPECT_TRUE(StoredSettings::FlushIfChanged());

    StoredSettings::Open(folder / "settings.json");
    EXPECT_EQ(StoredSettings::GetInt("count"), 1);
}

} // namespace
} // namespace Engine
