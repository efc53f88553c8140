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
}

TEST_F(EventCache, ATornLineDoesNotSwallowTheNextEvent) {
    FileSystemEventCacher cacher;
    cacher.CacheEvent(Event(1));

    FailNextFileOperation();
    EXPECT_FALSE(cacher.CacheEvent(Event(2)));
    EXPECT_TRUE(cacher.CacheEvent(Event(3)));

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("| AppendStringToFile")));
    EXPECT_THAT(BatchesOf(cacher), ElementsAre(Numbers{1, 3}));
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
        TakeErrors();
        FileSystemEventCacher reopened;
        std::vector<Numbers> batches = BatchesOf(reopened);
        if (!wasFaulted) {
            EXPECT_THAT(batches, ElementsAre(Numbers{2}, Numbers{5, 6, 7}));
        }

        EXPECT_THAT(batches.at(0), AnyOf(Numbers{1, 2, 3}, Numbers{2}));
        if (!acknowledged.empty()) {
            EXPECT_EQ(batches.back(), acknowledged);
        }
    };
    SweepFileFaults(sweep);
}

} // namespace
} // namespace Testing
