#include "support/file_faults.h"
#include "ventrix/caching/file_system_event_cacher.h"
#include "ventrix/core/ventrix.h"
#include "ventrix/support/ventrix_test.h"

namespace Testing {
namespace {

namespace FileSystem = Engine::FileSystem;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Tovarin::Ventrix::EventList;
using Tovarin::Ventrix::Caching::FileSystemEventCacher;
using Numbers = std::vector<int>;

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

Json Event(int number) {
    return {{"n", number}};
}

std::string Line(int number) {
    return CacheLine(Event(number).dump());
}

std::vector<Numbers> BatchesOf(FileSystemEventCacher& cacher) {
    std::vector<Numbers> batches;
    for (const auto& batch : cacher.GetEvents()) {
        Numbers& numbers = batches.emplace_back();
        for (const Json& event : batch->Events()) {
            numbers.push_back(event["n"]);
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

TEST_F(EventCache, FilesKeepTheirFormatThroughAppendsAndRewrites) {
    FileSystemEventCacher cacher;
    std::string elevenLines;
    for (int number = 1; number <= 12; ++number) {
        ASSERT_TRUE(cacher.CacheEvent(Event(number)));
        elevenLines += number <= 11 ? Line(number) : "";
    }
    EXPECT_EQ(Get("events_1700000000.dat"), ByteOrderMark + elevenLines);
    EXPECT_EQ(Get("events_1700000001.dat"), ByteOrderMark + Line(12));

    const auto batches = cacher.GetEvents();
    ASSERT_EQ(batches.size(), 2U);
    const EventList failed = {Event(2), Event(5)};
    cacher.OnTrackResult(false, *batches[0], &failed);
    cacher.OnTrackResult(false, *batches[1], nullptr);

    EXPECT_EQ(Get("events_1700000000.dat"), Line(2) + Line(5) + "\n");
    EXPECT_EQ(Get("events_1700000001.dat"), std::nullopt);
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2, 5}));
}

TEST_F(EventCache, AnEventCachedDuringAnUploadIsNotDeletedWithTheSentFile) {
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));
    const auto batches = cacher.GetEvents();

    cacher.CacheEvent(Event(2));
    cacher.OnTrackResult(true, *batches.at(0), nullptr);

    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2}));
}

TEST_F(EventCache, EarlierRunsComeFirstInTheOrderOfTheirNumbersAndLitterIsCleared) {
    Put("events_1700000005.dat", Line(4));
    Put("events_1700000000.dat", Line(2) + "not Base64\n" + CacheLine("[1]") + CacheLine("{") + Line(3) + "torn");
    Put("events_999.dat", ByteOrderMark + Line(1));
    Put("events_1000.dat", std::string(ByteOrderMark) + "\n\n");
    Put("events_1001.dat", "damaged\n");
    Put("renamed", Line(5));
    Put(".events_999.dat.tmp", Line(99));

    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(6));

    EXPECT_THAT(BatchesOf(cacher),
                ElementsAre(Numbers{1}, Numbers{}, Numbers{2, 3}, Numbers{4}, Numbers{5}, Numbers{6}));
    EXPECT_EQ(Get("events_1700000006.dat"), ByteOrderMark + Line(6));
    EXPECT_EQ(Get("events_1000.dat"), std::nullopt);
    EXPECT_EQ(Get(".events_999.dat.tmp"), std::nullopt);

    // Damaged lines leave the cache for a file beside it, once, and each file's are told once.
    const Engine::Path damaged = CacheFolder().parent_path() / FileSystemEventCacher::DamagedLinesFile;
    EXPECT_EQ(FileSystem::Read(damaged),
              ByteOrderMark + ("damaged\nnot Base64\n" + CacheLine("[1]") + CacheLine("{") + "torn\n"));
    EXPECT_EQ(Get("events_1700000000.dat"), Line(2) + Line(3) + "\n");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 damaged lines of events_1001.dat"),
                                          HasSubstr("4 damaged lines of events_1700000000.dat")));
    BatchesOf(cacher);
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

TEST_F(EventCache, AnEventThatTheDiskRefusedGoesWithTheNextOneAndItsTornHalfIsSetAside) {
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));

    FailNextFileOperation();
    EXPECT_TRUE(cacher.CacheEvent(Event(2)));
    EXPECT_TRUE(cacher.CacheEvent(Event(3)));

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("| AppendStringToFile")));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1, 2, 3}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1 damaged lines")));
}

TEST_F(EventCache, ARefusingDiskIsToldOnceForEachCauseWhileTheNewestEventsWaitForIt) {
    struct RefusingDisk : Engine::FileDriver {
        std::string cause = "No space left on device";
        void Append(const Engine::Path& file, std::string_view) override {
            throw Engine::FileError(fmt::format("Cannot append to {}: {}", file.string(), cause));
        }
    };
    const auto disk = std::make_shared<RefusingDisk>();
    FileSystemEventCacher cacher;
    FileSystem::SetDriver(disk);

    const int waiting = static_cast<int>(FileSystemEventCacher::MaxUnwrittenEvents);
    for (int number = 1; number <= waiting + 5; ++number) {
        disk->cause = number <= 3 ? "No space left on device" : "Permission denied";
        ASSERT_TRUE(cacher.CacheEvent(Event(number)));
    }
    EXPECT_THAT(BatchesOf(cacher), ::testing::IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No space left on device"), HasSubstr("Permission denied")));

    FileSystem::SetDriver(nullptr);
    cacher.CacheEvent(Event(waiting + 6));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("6 older events that waited for it were dropped")));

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

TEST_F(EventCache, AFileThatCannotBeReadWaitsForTheNextPass) {
    Put("events_1.dat", Line(1));
    Put("events_2.dat", Line(2));
    Put("events_3.dat", Line(3));
    FileSystemEventCacher cacher;
    FileSystem::Remove(CacheFolder() / "events_3.dat");

    FailNextFileOperation();
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{2}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("| ReadAllFromFile")));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1}, Numbers{2}));
}

TEST_F(EventCache, AClientWhoseCacheCannotBeOpenedTakesNoEvents) {
    FailNextFileOperation();
    Spawn<Tovarin::Ventrix::Core::Ventrix>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk fault")));
    FileSystem::SetDriver(nullptr);
    EXPECT_FALSE(Tovarin::Ventrix::Core::Ventrix::SendClickEvent("menu", "play"));
}

TEST_F(EventCache, NoFailureOrDeathLosesACachedEventOrLeavesAFileHalfRewritten) {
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

        EXPECT_THAT(batches.at(0), AnyOf(Numbers{1, 2, 3}, Numbers{2}));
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

} // namespace
} // namespace Testing
