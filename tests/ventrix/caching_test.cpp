#include "engine/platform/guarded_file.h"
#include "support/file_faults.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/core/ventrix.h"
#include "ventrix/core/ventrix_logs.h"
#include "ventrix/support/ventrix_test.h"

#include <numeric>
#include <thread>

namespace Testing {
namespace {

namespace FileSystem = Engine::FileSystem;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::PrintToString;
using Tovarin::Ventrix::EventList;
using Tovarin::Ventrix::Caching::FileSystemEventCacher;
using Numbers = std::vector<int>;

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

Json Event(int number, std::size_t padding = 0) {
    Json event = {{"n", number}};
    if (padding > 0) {
        event["padding"] = std::string(padding, 'x');
    }
    return event;
}

std::string Line(int number, std::size_t padding = 0) {
    return CacheLine(Event(number, padding).dump());
}

/// What a settled line leaves in its place.
std::string Settled(std::string_view lines) {
    return std::string(lines.size(), '\n');
}

std::string Lines(int first, int last) {
    std::string lines;
    for (int number = first; number <= last; ++number) {
        lines += Line(number);
    }
    return lines;
}

Numbers NumbersOf(const Tovarin::Ventrix::Caching::ICachedData& batch) {
    Numbers numbers;
    for (const Json& event : batch.Events()) {
        numbers.push_back(event["n"]);
    }
    return numbers;
}

/// A whole pass, which asks for one window after the other.
std::vector<Numbers> BatchesOf(FileSystemEventCacher& cacher) {
    std::vector<Numbers> batches;
    for (auto window = cacher.GetEvents(); !window.empty(); window = cacher.GetMoreEvents()) {
        for (const auto& batch : window) {
            batches.push_back(NumbersOf(*batch));
        }
    }
    return batches;
}

/// The clock stands still, so that every file is chosen within one second.
class EventCache : public VentrixTest {
protected:
    EventCache() {
        Engine::Calendar::Simulate(std::chrono::system_clock::from_time_t(1700000000));
        FileSystem::CreateFolder(CacheFolder());
    }

    ~EventCache() override { FileSystem::SetDriver(nullptr); }

    static void Put(const std::string& name, const std::string& bytes) {
        FileSystem::Append(CacheFolder() / name, bytes);
    }
    static std::optional<std::string> Get(const std::string& name) { return FileSystem::Read(CacheFolder() / name); }
    static void FailNextFileOperation() { FileSystem::SetDriver(std::make_shared<FaultyDisk>(FileFault::Fail, 1)); }
};

TEST_F(EventCache, FilesKeepTheirFormatAndTheirPlaceThroughTheFramesWritesAndSettling) {
    FileSystemEventCacher cacher;
    std::string elevenLines;
    for (int number = 1; number <= 12; ++number) {
        ASSERT_TRUE(cacher.CacheEvent(Event(number)));
        elevenLines += number <= 11 ? Line(number) : "";
        // A frame's end for some of them, and one write for two files.
        if (number == 3 || number == 4) {
            cacher.Flush();
        }
    }
    EXPECT_EQ(Get("events_1700000000.dat"), ByteOrderMark + Lines(1, 4));
    cacher.Flush();
    EXPECT_EQ(Get("events_1700000000.dat"), ByteOrderMark + elevenLines);
    EXPECT_EQ(Get("events_1700000001.dat"), ByteOrderMark + Line(12));
    const auto madeAt = [] { return FileSystem::List(CacheFolder()).at(0).created; };
    const auto made = madeAt();

    const auto batches = cacher.GetEvents();
    ASSERT_EQ(batches.size(), 2U);
    const EventList failed = {Event(5), Event(2)};
    cacher.OnTrackResult(false, *batches[0], &failed);
    cacher.OnTrackResult(false, *batches[1], nullptr);

    // The lines of the events that went give way to line ends; the file keeps the time it was made, and its place.
    EXPECT_EQ(Get("events_1700000000.dat"),
              ByteOrderMark + Settled(Line(1)) + Line(2) + Settled(Lines(3, 4)) + Line(5) + Settled(Lines(6, 11)));
    EXPECT_EQ(madeAt(), made);
    EXPECT_EQ(Get("events_1700000001.dat"), std::nullopt);
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2, 5}));
}

TEST_F(EventCache, EveryFailedBatchWithItsRefusedEventsIsLoggedAsSettledWhateverItLeaves) {
    struct Result {
        bool success;
        std::optional<EventList> failed;
        bool logged;
    };
    const std::vector<Result> results = {
        {false, EventList{Event(2)}, true}, {false, EventList{Event(1), Event(2)}, true},
        {false, EventList{}, true},         {false, std::nullopt, false},
        {true, std::nullopt, false},
    };
    for (const Result& result : results) {
        SCOPED_TRACE(result.failed ? result.failed->size() : -1);
        Put("events_1.dat", ByteOrderMark + Lines(1, 2));
        FileSystemEventCacher cacher;
        const auto batches = cacher.GetEvents();
        ASSERT_EQ(batches.size(), 1U);
        const auto settledLogs = [this] {
            return std::ranges::count_if(LogLines(), [](const std::string& line) {
                return line.find("UpdateFileWithEvents") != std::string::npos;
            });
        };
        const auto before = settledLogs();
        Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Info);
        cacher.OnTrackResult(result.success, *batches[0], result.failed ? &*result.failed : nullptr);
        Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Error);
        EXPECT_EQ(settledLogs() - before, result.logged ? 1 : 0);
        FileSystem::Remove(CacheFolder() / "events_1.dat");
    }
}

TEST_F(EventCache, AFramesWriteStaysWithinTheBoundOfTheCurrentFileWhateverTheBatchSize) {
    FileSystemEventCacher cacher;
    cacher.SetMaxEventCountInFile(10'000);
    const std::size_t padding = FileSystemEventCacher::MostFileBytes / 10;
    const std::size_t oneLine = Line(1, padding).size();
    // Thirty events in one frame, then one larger than the bound on its own.
    for (int number = 1; number <= 30; ++number) {
        cacher.CacheEvent(Event(number, padding));
    }
    cacher.CacheEvent(Event(31, FileSystemEventCacher::MostFileBytes));
    cacher.CacheEvent(Event(32));
    cacher.Flush();

    std::vector<std::size_t> sizes;
    for (const Engine::FileEntry& file : FileSystem::List(CacheFolder())) {
        sizes.push_back(std::filesystem::file_size(file.path));
    }
    const std::size_t mostLines = (FileSystemEventCacher::MostFileBytes - 3) / oneLine;
    ASSERT_EQ(sizes.size(), (30 + mostLines - 1) / mostLines + 2) << PrintToString(sizes);
    for (std::size_t index = 0; index + 2 < sizes.size(); ++index) {
        EXPECT_LE(sizes[index], FileSystemEventCacher::MostFileBytes);
    }
    EXPECT_GT(sizes[sizes.size() - 2], FileSystemEventCacher::MostFileBytes);

    Numbers cached;
    for (const Numbers& batch : BatchesOf(cacher)) {
        cached.insert(cached.end(), batch.begin(), batch.end());
    }
    Numbers all(32);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(cached, all);
}

/// What an earlier build could leave: it appended to a file without a bound of bytes, and gave lines that went to line
/// ends. Lines large enough that no two go into one bounded file; the empty ones take it past the bound.
std::string LargeEarlierFile(int first, int last, const std::string& damaged = {}) {
    constexpr std::size_t Padding = 100'000;
    std::string bytes = ByteOrderMark + Settled(std::string(Engine::GuardedFile::LargestFile, 'x'));
    for (int number = first; number <= last; ++number) {
        bytes += Line(number, Padding);
        if (number == first) {
            bytes += damaged;
        }
    }
    return bytes;
}

TEST_F(EventCache, AFileLargerThanAnyStoredFileIsSplitAtTheStartIntoBoundedFilesThatTakeItsPlace) {
    Put("events_1.dat", Line(1));
    Put("events_2.dat", LargeEarlierFile(2, 4, "damaged\n"));
    // How far an earlier build sent it is in its name.
    const std::string sentBefore = ByteOrderMark + Line(90) + Line(91);
    Put(fmt::format("events_3_{}.dat", sentBefore.size()), sentBefore + LargeEarlierFile(5, 6).substr(3));
    Put("events_4.dat", Line(7));
    {
        FileSystemEventCacher cacher;
        EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
        EXPECT_FALSE(Get("events_2.dat"));
        for (const std::string part : {"events_2.dat.0001", "events_2.dat.0002", "events_2.dat.0003"}) {
            const std::optional<std::string> bytes = Get(part);
            ASSERT_TRUE(bytes) << part;
            EXPECT_TRUE(bytes->starts_with(ByteOrderMark)) << part;
            EXPECT_LE(bytes->size(), FileSystemEventCacher::MostFileBytes) << part;
        }
        EXPECT_FALSE(Get("events_2.dat.0004"));
    }
    // A later start finds them as the first left them.
    FileSystemEventCacher cacher;
    EXPECT_THAT(BatchesOf(cacher),
                ElementsAre(Numbers{1}, Numbers{2}, Numbers{3}, Numbers{4}, Numbers{5}, Numbers{6}, Numbers{7}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 damaged lines of events_2.dat.0001 were kept")));

    // One far beyond what any earlier build left is damage, kept aside as before.
    Put("events_5.dat", Line(8));
    std::filesystem::resize_file(CacheFolder() / "events_5.dat", FileSystemEventCacher::LargestSplitFile + 1);
    FileSystemEventCacher later;
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("events_5.dat is larger than any cache file could grow; it was kept aside as " +
                                      (CacheFolder().parent_path() / "events_5.dat.corrupt.1").string())));
    EXPECT_FALSE(Get("events_5.dat"));
}

TEST_F(EventCache, AnEventCachedDuringAnUploadIsNotDeletedWithTheSentFile) {
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));
    const auto batches = cacher.GetEvents();

    cacher.CacheEvent(Event(2));
    cacher.OnTrackResult(true, *batches.at(0), nullptr);

    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2}));
}

TEST_F(EventCache, EveryFileInTheFolderIsACacheFileSentUnderItsNameInTheOrderInWhichItWasMade) {
    /// Gives the files the times at which the test says they were made.
    struct ChosenTimes : Engine::FileDriver {
        std::map<std::string, int> times;
        std::vector<Engine::FileEntry> List(const Engine::Path& folder) override {
            std::vector<Engine::FileEntry> files = FileDriver::List(folder);
            for (Engine::FileEntry& file : files) {
                if (const auto time = times.find(file.path.filename().string()); time != times.end()) {
                    file.created = std::chrono::system_clock::from_time_t(1'600'000'000 + time->second);
                }
            }
            return files;
        }
    };
    // Made at these times, which neither the names nor their numbers show; of equal times, the names the cache gives
    // come first by their number, and then the others by name.
    const std::vector<std::tuple<std::string, int, std::string>> made = {
        {"events_1700000005.dat", 1, Line(1)},
        {"events_1700000000.dat", 2, Line(2) + "not Base64\n" + CacheLine("[1]") + CacheLine("{") + Line(3) + "torn"},
        {"renamed", 3, Line(4)},
        {"events_1000.dat", 3, ByteOrderMark + Line(12)},
        {"events_1003.dat", 4, std::string(ByteOrderMark) + "\n\n"},
        {"events_999.dat", 3, ByteOrderMark + Line(5)},
        {"events_0999.dat", 3, Line(6)},
        {"events_1001.dat", 4, "damaged\n"},
        {"events_12x.dat", 5, Line(7)},
        {"events_1_2_3.dat", 5, Line(10)},
        // What an earlier build named a file whose first line was sent.
        {"events_1002_" + std::to_string(Line(8).size()) + ".dat", 5, Line(8) + Line(9)},
    };
    const auto disk = std::make_shared<ChosenTimes>();
    for (const auto& [name, time, bytes] : made) {
        Put(name, bytes);
        disk->times[name] = time;
    }
    // A name with a dot in front is deleted, whatever it holds.
    Put(".events_999.dat.4242.tmp", Line(99));
    Put(".hidden", Line(99));

    Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Warning);
    FileSystem::SetDriver(disk);
    FileSystemEventCacher cacher;
    FileSystem::SetDriver(nullptr);
    Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Error);
    cacher.CacheEvent(Event(11));
    const std::vector<std::string> warnings = LogLines();
    for (const std::string name : {".events_999.dat.4242.tmp", ".hidden"}) {
        EXPECT_EQ(Get(name), std::nullopt);
        EXPECT_THAT(warnings, ::testing::Contains(HasSubstr("File name can not start with dot(.) -> " + name)));
    }
    // Every other name is a cache file like any, told of by no warning.
    EXPECT_EQ(warnings.size(), 2U) << ::testing::PrintToString(warnings);

    EXPECT_THAT(BatchesOf(cacher),
                ElementsAre(Numbers{1}, Numbers{2, 3}, Numbers{5}, Numbers{12}, Numbers{6}, Numbers{4}, Numbers{},
                            Numbers{9}, Numbers{7}, Numbers{10}, Numbers{11}));
    EXPECT_EQ(Get("events_1003.dat"), std::nullopt);

    // Damaged lines leave the cache for a file beside its folder, once, and each file's are told once.
    const Engine::Path damaged = CacheFolder().parent_path() / FileSystemEventCacher::DamagedLinesFile;
    EXPECT_EQ(FileSystem::Read(damaged),
              ByteOrderMark + ("not Base64\n" + CacheLine("[1]") + CacheLine("{") + "torn\ndamaged\n"));
    EXPECT_EQ(Get("events_1700000000.dat"),
              Line(2) + Settled("not Base64\n" + CacheLine("[1]") + CacheLine("{")) + Line(3) + Settled("torn"));
    EXPECT_THAT(TakeErrors(), ::testing::UnorderedElementsAre(HasSubstr("1 damaged lines of events_1001.dat"),
                                                              HasSubstr("4 damaged lines of events_1700000000.dat")));
    BatchesOf(cacher);
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());

    // Nothing of the run before is found again by the next one.
    for (const auto& batch : cacher.GetEvents()) {
        cacher.OnTrackResult(true, *batch, nullptr);
    }
    FileSystemEventCacher next;
    EXPECT_THAT(BatchesOf(next), ::testing::IsEmpty());
}

TEST_F(EventCache, KeptDamagedLinesStayWithinTheBoundOfAStoredFileTheOldestGoingFirst) {
    const Engine::Path kept = CacheFolder().parent_path() / FileSystemEventCacher::DamagedLinesFile;
    std::string old = std::string(ByteOrderMark) + "oldest\n";
    while (old.size() + 6 <= Engine::GuardedFile::LargestFile) {
        old += "older\n";
    }
    FileSystem::Replace(kept, old);

    Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Warning);
    for (const std::string damage : {"newer", "newest"}) {
        Put("events_" + damage + ".dat", Line(1) + damage + "\n");
        FileSystemEventCacher cacher;
        BatchesOf(cacher);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 damaged lines")));
    }
    Tovarin::Ventrix::VentrixLogs::SetLogLevel(Sdk::LogLevel::Error);

    const std::string now = FileSystem::Read(kept).value();
    EXPECT_LE(now.size(), Engine::GuardedFile::LargestFile);
    EXPECT_TRUE(now.starts_with(std::string(ByteOrderMark) + "older\n"));
    EXPECT_TRUE(now.ends_with("older\nnewer\nnewest\n"));
    EXPECT_THAT(LogLines(), ::testing::Contains(HasSubstr("The oldest damaged lines")).Times(2));
}

TEST_F(EventCache, AnEventThatTheDiskRefusedGoesWithTheNextWriteAndLeavesNothingTorn) {
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));
    cacher.Flush();

    FailNextFileOperation();
    EXPECT_TRUE(cacher.CacheEvent(Event(2)));
    cacher.Flush();
    EXPECT_TRUE(cacher.HasUnwrittenEvents());
    EXPECT_EQ(Get("events_1700000000.dat"), ByteOrderMark + Line(1));
    EXPECT_TRUE(cacher.CacheEvent(Event(3)));
    cacher.Flush();

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("| WriteCurrentFile")));
    EXPECT_EQ(Get("events_1700000000.dat"), ByteOrderMark + Lines(1, 3));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1, 2, 3}));
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

TEST_F(EventCache, ARefusingDiskIsToldOnceForEachCauseWhileTheNewestEventsWaitForIt) {
    struct RefusingDisk : Engine::FileDriver {
        std::string cause = "No space left on device";
        void Write(const Engine::Path& file, std::string_view) override {
            throw Engine::FileError(fmt::format("Cannot write {}: {}", file.string(), cause));
        }
    };
    const auto disk = std::make_shared<RefusingDisk>();
    FileSystemEventCacher cacher;
    FileSystem::SetDriver(disk);

    // A frame's end after each.
    const int waiting = static_cast<int>(FileSystemEventCacher::MaxUnwrittenEvents);
    for (int number = 1; number <= waiting + 5; ++number) {
        disk->cause = number <= 3 ? "No space left on device" : "Permission denied";
        ASSERT_TRUE(cacher.CacheEvent(Event(number)));
        cacher.Flush();
    }
    EXPECT_THAT(BatchesOf(cacher), ::testing::IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No space left on device"), HasSubstr("Permission denied")));

    FileSystem::SetDriver(nullptr);
    cacher.CacheEvent(Event(waiting + 6));
    cacher.Flush();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("6 older events that waited for it were dropped")));
    // The run's total outlasts the report, which tells only what was dropped since the last one.
    EXPECT_EQ(cacher.DroppedEventCount(), 6);

    Numbers cached;
    for (const Numbers& batch : BatchesOf(cacher)) {
        cached.insert(cached.end(), batch.begin(), batch.end());
    }
    EXPECT_EQ(cached.size(), FileSystemEventCacher::MaxUnwrittenEvents);
    EXPECT_EQ(cached.front(), 7);
    EXPECT_TRUE(std::ranges::is_sorted(cached));
    EXPECT_EQ(cached.back(), waiting + 6);
}

TEST_F(EventCache, AFileWhereTheFolderBelongsIsKeptAside) {
    std::filesystem::remove_all(CacheFolder());
    FileSystem::Append(CacheFolder(), "in the way");
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("was a file; it was kept aside as Events.corrupt.1")));
    EXPECT_EQ(FileSystem::Read(CacheFolder().string() + ".corrupt.1"), "in the way");
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1}));
}

/// A disk on which nothing can be moved to a free name, so that nothing can be kept aside.
class NothingMovesAside : public Engine::FileDriver {
public:
    bool RenameToFreeName(const Engine::Path& from, const Engine::Path& /*to*/) override {
        throw Engine::FileError("Cannot move " + from.string() + ": refused");
    }
};

/// What the cache finds damaged at start is kept aside by the numbering of every kept copy, and it says it was kept
/// only where it was.
TEST_F(EventCache, WhatTheCacheKeepsAsideAtStartIsSaidKeptOnlyWhereItWas) {
    const struct {
        std::string_view name;
        bool isFolderAFile;
        bool canMove;
        std::string said;
    } rows[] = {
        {"a file too large, kept", false, true,
         "events_5.dat is larger than any cache file could grow; it was kept aside as " +
             (CacheFolder().parent_path() / "events_5.dat.corrupt.1").string()},
        {"a file too large, not kept", false, false,
         "events_5.dat is larger than any cache file could grow; it could not be kept aside, and is left unread"},
        {"a file in the folder's place, kept", true, true, "was a file; it was kept aside as Events.corrupt.1"},
        {"a file in the folder's place, not kept", true, false, "was a file; it could not be kept aside"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(CacheFolder().parent_path());
        std::filesystem::create_directories(CacheFolder().parent_path());
        if (row.isFolderAFile) {
            FileSystem::Append(CacheFolder(), "in the way");
        } else {
            FileSystem::CreateFolder(CacheFolder());
            Put("events_5.dat", Line(8));
            std::filesystem::resize_file(CacheFolder() / "events_5.dat", FileSystemEventCacher::LargestSplitFile + 1);
        }
        if (!row.canMove) {
            FileSystem::SetDriver(std::make_shared<NothingMovesAside>());
        }
        try {
            const FileSystemEventCacher cacher;
            EXPECT_TRUE(row.canMove || !row.isFolderAFile) << "a cache was made over a file in its folder's place";
        } catch (const Engine::FileError&) {
            EXPECT_FALSE(row.canMove || !row.isFolderAFile);
        }
        FileSystem::SetDriver(nullptr);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(row.said)));
        if (!row.isFolderAFile) {
            EXPECT_EQ(FileSystem::Exists(CacheFolder() / "events_5.dat"), !row.canMove);
        }
    }
}

TEST_F(EventCache, ALinkWhereAFolderOfTheCacheBelongsIsKeptAsideAndNotFollowed) {
    const Engine::Path cache = CacheFolder().parent_path();
    const Engine::Path elsewhere = cache.parent_path() / "elsewhere";
    FileSystem::Replace(elsewhere / "Events" / "events_1.dat", Line(1));
    std::filesystem::remove_all(cache);
    std::filesystem::create_symlink(elsewhere, cache);
    {
        FileSystemEventCacher cacher;
        cacher.CacheEvent(Event(2));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("was a link; it was kept aside as VentrixCache.corrupt.1")));
        EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2}));
    }
    EXPECT_FALSE(std::filesystem::is_symlink(cache));
    EXPECT_EQ(FileSystem::List(elsewhere / "Events").size(), 1U);
    EXPECT_EQ(FileSystem::Read(elsewhere / "Events" / "events_1.dat"), Line(1));
}

TEST_F(EventCache, AFileThatCannotBeReadWaitsForTheNextPassAndEachCauseIsToldOnce) {
    struct UnreadableDisk : Engine::FileDriver {
        std::string cause = "Input/output error";
        std::optional<std::string> ReadRange(const Engine::Path& file, std::uint64_t offset,
                                             std::size_t length) override {
            if (file.filename() == "events_2.dat" && !cause.empty()) {
                throw Engine::FileError(fmt::format("Cannot read {}: {}", file.string(), cause));
            }
            return FileDriver::ReadRange(file, offset, length);
        }
    };
    Put("events_1.dat", Line(1));
    Put("events_2.dat", Line(2));
    Put("events_3.dat", Line(3));
    FileSystemEventCacher cacher;
    FileSystem::Remove(CacheFolder() / "events_3.dat");
    const auto disk = std::make_shared<UnreadableDisk>();
    FileSystem::SetDriver(disk);

    const auto passes = [&](int count) {
        for (int pass = 1; pass <= count; ++pass) {
            EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1}));
        }
        return TakeErrors();
    };
    EXPECT_THAT(passes(3), ElementsAre(AllOf(HasSubstr("Input/output error"), HasSubstr("| ReadWindow"))));
    disk->cause = "Permission denied";
    EXPECT_THAT(passes(2), ElementsAre(HasSubstr("events_2.dat: Permission denied")));

    disk->cause.clear();
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1}, Numbers{2}));
    disk->cause = "Permission denied";
    EXPECT_THAT(passes(2), ElementsAre(HasSubstr("Permission denied")));
}

TEST_F(EventCache, ALinkAtACacheFilesNameIsNeitherReadNorDeleted) {
    const Engine::Path outside = CacheFolder().parent_path() / "elsewhere.dat";
    FileSystem::Append(outside, Line(1));
    std::filesystem::create_symlink(outside, CacheFolder() / "events_2.dat");
    FileSystemEventCacher cacher;

    EXPECT_THAT(BatchesOf(cacher), ::testing::IsEmpty());
    EXPECT_THAT(BatchesOf(cacher), ::testing::IsEmpty());
    EXPECT_TRUE(std::filesystem::is_symlink(CacheFolder() / "events_2.dat"));
    EXPECT_EQ(FileSystem::Read(outside), Line(1));
}

TEST_F(EventCache, WhatStandsWhereTheNextCacheFileGoesIsKeptAsideOutsideTheCacheFolder) {
    // A link that leads nowhere, which an append through it would create.
    const Engine::Path nowhere = CacheFolder().parent_path() / "nowhere.dat";
    std::filesystem::create_symlink(nowhere, CacheFolder() / "events_1700000000.dat");
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));
    cacher.Flush();

    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("kept aside as " +
                                      (CacheFolder().parent_path() / "events_1700000000.dat.corrupt.1").string())));
    EXPECT_TRUE(std::filesystem::is_symlink(CacheFolder().parent_path() / "events_1700000000.dat.corrupt.1"));
    EXPECT_FALSE(FileSystem::Exists(nowhere));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1}));
    for (const auto& entry : std::filesystem::directory_iterator(CacheFolder())) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }
}

TEST_F(EventCache, AFileOfManyBatchesIsReadABatchAtATimeAndHowFarItWentTravelsWithIt) {
    // Under a name that the cache would not give, which it keeps.
    Put("backlog", ByteOrderMark + Lines(1, 25));
    FileSystemEventCacher cacher;

    // The next batch of a file is given once the one before it is settled.
    std::vector<std::unique_ptr<Tovarin::Ventrix::Caching::ICachedData>> batches;
    const auto take = [&](Tovarin::Ventrix::Caching::Batches window) {
        ASSERT_EQ(window.size(), 1U);
        batches.push_back(std::move(window.front()));
    };
    take(cacher.GetEvents());
    EXPECT_THAT(NumbersOf(*batches[0]), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    cacher.OnTrackResult(true, *batches[0], nullptr);
    EXPECT_EQ(Get("backlog"), ByteOrderMark + Settled(Lines(1, 11)) + Lines(12, 25));
    take(cacher.GetMoreEvents());
    EXPECT_THAT(NumbersOf(*batches[1]), ElementsAre(12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22));
    const EventList failed = {Event(13), Event(15)};
    cacher.OnTrackResult(false, *batches[1], &failed);
    take(cacher.GetMoreEvents());
    EXPECT_THAT(NumbersOf(*batches[2]), ElementsAre(23, 24, 25));
    EXPECT_TRUE(cacher.GetMoreEvents().empty());

    // A copy of the folder, as a backup or a new phone gives it, is made anew: it goes on where the file stood.
    const std::string copied = Get("backlog").value();
    FileSystem::Remove(CacheFolder() / "backlog");
    Put("backlog", copied);
    {
        FileSystemEventCacher later;
        EXPECT_THAT(BatchesOf(later), ElementsAre(Numbers{13, 15, 23, 24, 25}));
    }

    // The last window settled leaves the refused events of the one before it where they are.
    cacher.OnTrackResult(true, *batches[2], nullptr);
    EXPECT_EQ(Get("backlog"),
              ByteOrderMark + Settled(Lines(1, 12)) + Line(13) + Settled(Line(14)) + Line(15) + Settled(Lines(16, 25)));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{13, 15}));
    FileSystemEventCacher next;
    const auto rest = next.GetEvents();
    ASSERT_EQ(rest.size(), 1U);
    next.OnTrackResult(true, *rest[0], nullptr);
    EXPECT_EQ(Get("backlog"), std::nullopt);
}

TEST_F(EventCache, EventsThatTheStreamRefusedWaitInTheirWindowWhileTheDiskRefusesThem) {
    /// Full where the new events go.
    struct RefusingDisk : Engine::FileDriver {
        void Write(const Engine::Path& file, std::string_view bytes) override {
            if (file.filename().string().starts_with(".events_17")) {
                throw Engine::FileError(fmt::format("Cannot write {}: No space left on device", file.string()));
            }
            FileDriver::Write(file, bytes);
        }
    };
    Put("events_1.dat", ByteOrderMark + Lines(1, 25));
    FileSystemEventCacher cacher;
    const auto batches = cacher.GetEvents();
    FileSystem::SetDriver(std::make_shared<RefusingDisk>());
    ASSERT_TRUE(cacher.CacheEvent(Event(100)));
    cacher.Flush();
    ASSERT_TRUE(cacher.HasUnwrittenEvents());

    // As many refused as the memory holds: they must not push out the one event that is nowhere else.
    const EventList failed(FileSystemEventCacher::MaxUnwrittenEvents, Event(1));
    cacher.OnTrackResult(false, *batches[0], &failed);
    FileSystem::SetDriver(nullptr);
    cacher.CacheEvent(Event(101));
    EXPECT_THAT(TakeErrors(), Not(::testing::Contains(HasSubstr("dropped"))));

    Numbers cached;
    for (const Numbers& batch : BatchesOf(cacher)) {
        cached.insert(cached.end(), batch.begin(), batch.end());
    }
    EXPECT_THAT(cached, IsSupersetOf({1, 25, 100, 101}));
    EXPECT_EQ(std::ranges::count(cached, 1), 1);
}

/// A settle writes a copy of the file, which a full disk refuses: the events that went must not go again, however many
/// passes meet the full disk, and they are settled on the disk once it takes the write. Meanwhile the file's name
/// carries its sent offset, which a rename records without room; what no offset can tell (events after a refused one)
/// holds the rest of the file back, so that a kill sends again only those of the one batch.
TEST_F(EventCache, AFullDiskSendsNoAcceptedEventAgainAtAnyPass) {
    /// Full, and the folder takes no rename either.
    struct NoRoomNorRename : FullDisk {
        using FullDisk::FullDisk;
        void Rename(const Engine::Path& from, const Engine::Path& /*to*/) override {
            throw Engine::FileError(fmt::format("Cannot rename {}: No space left on device", from.string()));
        }
    };
    struct Row {
        std::string name;
        int eventsInABatch;
        /// Refused by the stream while the disk is full.
        Numbers refused;
        /// Sent again after a kill while the disk is full: those that neither a write nor a name recorded.
        Numbers twiceAfterAKill;
        bool isRenameRefused = false;
    };
    const std::vector<Row> rows = {
        {"one batch with a refused event", 10, {2}, {3, 4, 5, 6}},
        {"a file of three batches", 2, {}, {}},
        {"a file of three batches with a refused event", 2, {3}, {4}},
        {"a file of three batches, no rename either", 2, {}, {1, 2}, true},
    };
    constexpr int PassesWhileFull = 3;
    std::vector<std::pair<Row, bool>> runs;
    for (const Row& row : rows) {
        for (const bool isKilled : {false, true}) {
            runs.emplace_back(row, isKilled);
        }
    }
    for (const auto& [row, isKilled] : runs) {
        SCOPED_TRACE(row.name + (isKilled ? ", killed while the disk is full" : ", the disk freed"));
        std::filesystem::remove_all(CacheFolder());
        FileSystem::CreateFolder(CacheFolder());
        Put("events_1.dat", ByteOrderMark + Lines(1, 6));
        std::map<int, int> accepted;
        const auto pass = [&](FileSystemEventCacher& cacher, const Numbers& refused) {
            EventList refusedEvents;
            for (const int number : refused) {
                refusedEvents.push_back(Event(number));
            }
            for (auto window = cacher.GetEvents(); !window.empty(); window = cacher.GetMoreEvents()) {
                for (const auto& batch : window) {
                    cacher.OnTrackResult(refusedEvents.empty(), *batch, &refusedEvents);
                    for (const int number : NumbersOf(*batch)) {
                        accepted[number] += std::ranges::find(refused, number) == refused.end() ? 1 : 0;
                    }
                }
            }
        };
        {
            FileSystemEventCacher cacher;
            cacher.SetMaxEventCountInFile(row.eventsInABatch - 1);
            const auto disk = row.isRenameRefused ? std::make_shared<NoRoomNorRename>(1'000'000)
                                                  : std::make_shared<FullDisk>(1'000'000);
            FileSystem::SetDriver(disk);
            for (int index = 0; index < PassesWhileFull; ++index) {
                pass(cacher, row.refused);
                cacher.Flush();
            }
            EXPECT_GT(disk->Refused(), 0);
            EXPECT_EQ(TakeErrors().size(), 1U) << "the full disk is told once";
            if (!isKilled) {
                FileSystem::SetDriver(nullptr);
                // The next flush puts the settles on the disk.
                cacher.Flush();
            }
            // Killed, it takes to its end what the disk refused, as a kill does.
        }
        FileSystem::SetDriver(nullptr);
        FileSystemEventCacher reopened;
        pass(reopened, {});
        for (int number = 1; number <= 6; ++number) {
            EXPECT_EQ(accepted[number],
                      isKilled && std::ranges::find(row.twiceAfterAKill, number) != row.twiceAfterAKill.end() ? 2 : 1)
                << number;
        }
        EXPECT_THAT(BatchesOf(reopened), ::testing::IsEmpty());
        TakeErrors();
    }
}

TEST_F(EventCache, APassHoldsABoundedWindowOfTheBacklogAtATime) {
    constexpr std::size_t Padding = 40'000;
    constexpr int FileCount = 60;
    for (int number = 1; number <= FileCount; ++number) {
        Put(fmt::format("events_{}.dat", number), Line(number, Padding));
    }
    FileSystemEventCacher cacher;

    const std::size_t mostInAWindow = FileSystemEventCacher::WindowBytes / Line(1, Padding).size() + 1;
    Numbers given;
    auto window = cacher.GetEvents();
    cacher.CacheEvent(Event(FileCount + 1));
    for (; !window.empty(); window = cacher.GetMoreEvents()) {
        EXPECT_LE(window.size(), mostInAWindow);
        for (const auto& batch : window) {
            std::ranges::copy(NumbersOf(*batch), std::back_inserter(given));
        }
    }
    EXPECT_EQ(given.size(), FileCount);
    EXPECT_TRUE(std::ranges::is_sorted(given));
    EXPECT_EQ(given.back(), FileCount);
}

TEST_F(EventCache, AClientWhoseCacheCannotBeOpenedTakesNoEvents) {
    struct NoNewFolders : Engine::FileDriver {
        void CreateFolder(const Engine::Path& /*folder*/) override { throw Engine::FileError("disk fault"); }
    };
    std::filesystem::remove_all(CacheFolder());
    FileSystem::SetDriver(std::make_shared<NoNewFolders>());
    Spawn<Tovarin::Ventrix::Core::Ventrix>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk fault")));
    FileSystem::SetDriver(nullptr);
    EXPECT_FALSE(Tovarin::Ventrix::Core::Ventrix::SendClickEvent("menu", "play"));
}

TEST_F(EventCache, NoFailureOrDeathLosesACachedEventOrAFilesPlace) {
    Numbers acknowledged;
    FileSweep sweep;
    sweep.prepare = [&] {
        std::filesystem::remove_all(CacheFolder());
        FileSystem::CreateFolder(CacheFolder());
        Put("events_1.dat", Line(1) + Line(2) + Line(3));
        Put("events_2.dat", Line(4));
        acknowledged.clear();
    };
    sweep.act = [&] {
        FileSystemEventCacher cacher;
        const auto batches = cacher.GetEvents();
        for (const int number : {5, 6, 7}) {
            if (cacher.CacheEvent(Event(number))) {
                acknowledged.push_back(number);
            }
        }

        // Of the first file only event 2 is refused; the second is taken.
        const EventList failed = {Event(2)};
        for (const auto& batch : batches) {
            cacher.OnTrackResult(batch->Events().size() == 1, *batch, &failed);
        }
    };
    sweep.verify = [&](bool wasFaulted) {
        const std::vector<std::string> errors = TakeErrors();
        FileSystemEventCacher reopened;
        std::vector<Numbers> batches = BatchesOf(reopened);
        TakeErrors();
        if (!wasFaulted) {
            EXPECT_THAT(batches, ElementsAre(Numbers{2}, Numbers{5, 6, 7}));
        }

        // The refused event keeps its file's place; a line cut short by the fault is one of an event that went.
        ASSERT_FALSE(batches.empty());
        EXPECT_THAT(batches.front(), AllOf(::testing::Contains(2), Each(::testing::Le(3))));
        Numbers written;
        for (const Numbers& batch : batches) {
            std::ranges::copy_if(batch, std::back_inserter(written), [](int number) { return number >= 5; });
        }
        // An event that was still waiting for the disk when it died is lost, and that is told.
        if (written != acknowledged) {
            EXPECT_TRUE(std::ranges::includes(acknowledged, written)) << ::testing::PrintToString(written);
            EXPECT_THAT(errors, ::testing::Contains(HasSubstr("could not be cached and are lost")));
        }
    };
    SweepFileFaults(sweep);
}

TEST_F(EventCache, NoFailureOrDeathLosesAnUnsentEventOfAFileOfManyBatches) {
    FileSweep sweep;
    sweep.prepare = [&] {
        std::filesystem::remove_all(CacheFolder());
        FileSystem::CreateFolder(CacheFolder());
        Put("events_1.dat", Lines(1, 5));
    };
    sweep.act = [&] {
        FileSystemEventCacher cacher;
        cacher.SetMaxEventCountInFile(1);
        // Windows of 1 and 2, 3 and 4, and 5; only event 4 is refused.
        const EventList failed = {Event(4)};
        for (auto window = cacher.GetEvents(); !window.empty(); window = cacher.GetMoreEvents()) {
            for (const auto& batch : window) {
                const bool isRefused = NumbersOf(*batch) == Numbers{3, 4};
                cacher.OnTrackResult(!isRefused, *batch, isRefused ? &failed : nullptr);
            }
        }
    };
    sweep.verify = [&](bool wasFaulted) {
        TakeErrors();
        FileSystemEventCacher reopened;
        const std::vector<Numbers> batches = BatchesOf(reopened);
        TakeErrors();
        if (!wasFaulted) {
            EXPECT_THAT(batches, ElementsAre(Numbers{4}));
        }
        Numbers kept;
        for (const Numbers& batch : batches) {
            kept.insert(kept.end(), batch.begin(), batch.end());
        }
        EXPECT_THAT(kept, ::testing::Contains(4));
        EXPECT_THAT(kept, Each(AllOf(::testing::Ge(1), ::testing::Le(5))));
    };
    SweepFileFaults(sweep);
}

/// Whatever stops a write of the cache, a failure, a kill or the power going at any step of it, leaves every event that
/// the cache took once and once only after the restart: none that was sent comes back, and none that a frame's write
/// had put on the disk is lost. A kill before the frame's write loses only that frame's events.
TEST_F(EventCache, AStopAtAnyStepOfAWriteLeavesEveryEventTakenOnceAndNoSentEventBack) {
    struct Row {
        std::string name;
        /// Events cached in the act, with the largest number of events in a file.
        Numbers cached;
        int eventsInAFile;
        /// Whether the earlier file (events 1 to 3) is sent in the act.
        bool isSent;
        std::vector<FileFault> faults = {FileFault::Fail, FileFault::Die};
        /// The events of the earlier file that the stream refuses.
        Numbers refused = {2};
        /// The program is killed after the last event is cached, before its frame's write.
        bool endsBeforeTheLastWrite = false;
        /// The earlier file is one that an earlier build let grow past the bound of any stored file.
        bool isLarge = false;
    };
    const std::vector<FileFault> all = {FileFault::Fail, FileFault::Die, FileFault::Cut};
    // Each event is cached in a frame of its own, whose end writes it.
    const Row rows[] = {
        {"events into a new file", {5, 6}, 10, false, all},
        {"events that fill one file and begin the next", {5, 6, 7, 8}, 1, false, all},
        {"a batch settled", {}, 10, true, all},
        {"a batch settled between events", {5, 6, 7}, 1, true, all},
        {"a file sent whole and deleted between events", {5, 6, 7}, 10, true, all, {}},
        {"the program ends before the last frame's write", {5, 6, 7}, 10, true, all, {2}, true},
        {"an earlier build's file too large for the cache, split at the start", {5}, 10, true, all, {2}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Numbers taken;
        Numbers sent;
        const auto isIn = [](const Numbers& numbers, int number) {
            return std::ranges::find(numbers, number) != numbers.end();
        };
        // The batches' events but the refused are taken by the stream; once settled on a disk that still works, they
        // are sent. A settle that the disk refused waits in memory for the next write; a kill before it sends them
        // again at the next start, as a kill between the stream's answer and the settle always could.
        const auto settle = [&](FileSystemEventCacher& cacher, Tovarin::Ventrix::Caching::Batches batches) {
            EventList refused;
            for (const int number : row.refused) {
                refused.push_back(Event(number));
            }
            for (; !batches.empty(); batches = cacher.GetMoreEvents()) {
                for (const auto& batch : batches) {
                    cacher.OnTrackResult(refused.empty(), *batch, &refused);
                    if (IsSweptProcessDead()) {
                        continue;
                    }
                    for (const int number : NumbersOf(*batch)) {
                        if (!isIn(row.refused, number)) {
                            sent.push_back(number);
                        }
                    }
                }
            }
        };
        const std::string largeFile = row.isLarge ? ByteOrderMark + Lines(1, 2) +
                                                        Settled(std::string(Engine::GuardedFile::LargestFile, 'x')) +
                                                        Line(3, 200'000)
                                                  : "";
        FileSweep sweep;
        sweep.prepare = [&] {
            std::filesystem::remove_all(CacheFolder());
            FileSystem::CreateFolder(CacheFolder());
            // Split, the large one is two files: events 1 and 2, and event 3 alone.
            Put("events_1.dat", row.isLarge ? largeFile : Lines(1, 3));
            taken = {1, 2, 3};
            sent.clear();
        };
        sweep.act = [&] {
            FileSystemEventCacher cacher;
            cacher.SetMaxEventCountInFile(row.eventsInAFile - 1);
            auto batches = row.isSent ? cacher.GetEvents() : decltype(cacher.GetEvents()){};
            for (std::size_t index = 0; index < row.cached.size(); ++index) {
                cacher.CacheEvent(Event(row.cached[index]));
                if (row.endsBeforeTheLastWrite && index + 1 == row.cached.size()) {
                    // Nothing reaches the disk any more, not even what the cacher would write as it ends.
                    FileSystem::SetDriver(std::make_shared<FaultyDisk>(FileFault::Die, 1));
                    break;
                }
                cacher.Flush();
                if (!cacher.HasUnwrittenEvents()) {
                    taken.push_back(row.cached[index]);
                }
                if (index == 0) {
                    settle(cacher, std::move(batches));
                }
            }
            if (row.cached.empty()) {
                settle(cacher, std::move(batches));
            }
        };
        sweep.verify = [&](bool wasFaulted) {
            TakeErrors();
            FileSystemEventCacher reopened;
            Numbers found;
            for (const Numbers& batch : BatchesOf(reopened)) {
                found.insert(found.end(), batch.begin(), batch.end());
            }
            TakeErrors();
            std::ranges::sort(found);
            EXPECT_EQ(std::ranges::adjacent_find(found), found.end()) << PrintToString(found) << " holds one twice";
            // The events of the earlier file that were sent are gone; those of a batch that the stop came before or
            // while it was settled may be there still.
            Numbers ofTheBatch;
            for (const int number : row.isSent ? Numbers{1, 2, 3} : Numbers{}) {
                if (!isIn(row.refused, number)) {
                    ofTheBatch.push_back(number);
                }
            }
            Numbers expected;
            std::ranges::copy_if(taken, std::back_inserter(expected),
                                 [&](int number) { return !isIn(ofTheBatch, number); });
            std::ranges::sort(expected);
            EXPECT_TRUE(std::ranges::includes(found, expected))
                << PrintToString(found) << " lacks some of " << PrintToString(expected);
            // Beyond them only what the act was at when it stopped: an event that waited, or a batch not yet settled.
            Numbers beyond;
            std::ranges::set_difference(found, expected, std::back_inserter(beyond));
            if (row.endsBeforeTheLastWrite) {
                EXPECT_FALSE(isIn(found, row.cached.back())) << "the event of the frame that the kill cut short";
            }
            for (const int number : beyond) {
                EXPECT_TRUE(wasFaulted) << number;
                EXPECT_TRUE(isIn(row.cached, number) || (isIn(ofTheBatch, number) && !isIn(sent, number)))
                    << number << " came back in " << PrintToString(found) << ", sent " << PrintToString(sent);
            }
        };
        SweepFileFaults(sweep, row.faults);
    }
}

} // namespace
} // namespace Testing
