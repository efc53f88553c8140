#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "support/file_faults.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

TEST(FileSystem, AReplacedFileIsWhollyOldOrWhollyNew) {
    const Testing::TempFolder folder;
    const Path file = folder / "saves/game.bin";

    Testing::SweepFileFaults({
        .prepare = [&] { FileSystem::Replace(file, "old content"); },
        .act = [&] { FileSystem::Replace(file, "new and longer content"); },
        .verify =
            [&](bool wasFaulted) {
                EXPECT_EQ(FileSystem::Read(file), wasFaulted ? "old content" : "new and longer content");
            },
    });
    EXPECT_EQ(FileSystem::List(file.parent_path()).size(), 1U);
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

TEST(StoredSettings, ValuesKeepTheirTypesAcrossLaunches) {
    const Testing::TempFolder folder;
    StoredSettings::Open(folder / "settings.json");
    StoredSettings::SetInt("count", -3);
    StoredSettings::SetFloat("whole", 2.0F);
    StoredSettings::SetFloat("broken", std::numeric_limits<float>::infinity());
    StoredSettings::SetString("name", "Zoë \"\n");
    ASSERT_TRUE(StoredSettings::FlushIfChanged());

    StoredSettings::Open(folder / "settings.json");
    EXPECT_EQ(StoredSettings::GetInt("count"), -3);
    EXPECT_EQ(StoredSettings::GetFloat("whole"), 2.0F);
    EXPECT_EQ(StoredSettings::GetString("name"), "Zoë \"\n");
    EXPECT_EQ(StoredSettings::GetInt("whole", 9), 9);
    EXPECT_FALSE(StoredSettings::HasKey("broken"));

    FileSystem::Remove(folder / "settings.json");
    StoredSettings::SetInt("count", -3);
    StoredSettings::FlushIfChanged();
    EXPECT_FALSE(FileSystem::Exists(folder / "settings.json")) << "an unchanged value must not cost a write";
}

TEST(StoredSettings, AnUnreadableFileIsKeptAside) {
    for (const char* content : {R"({"count": 1, "na)", "[]", "5", ""}) {
        const Testing::TempFolder folder;
        FileSystem::Replace(folder / "settings.json", content);
        StoredSettings::Open(folder / "settings.json");

        EXPECT_FALSE(StoredSettings::HasKey("count"));
        EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), content);
    }
}

TEST(StoredSettings, ValuesOfNoStoredTypeReadAsAbsentAndTheRestIsKept) {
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
    for (const char* key : {"flag", "none", "list", "object", "huge", "wide"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }
    EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt.1"), content);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].first, Log::Level::Warning);
    EXPECT_THAT(log[0].second, testing::HasSubstr("flag, none, list, object, huge, wide"));
}

TEST(StoredSettings, AFailedWriteIsMadeUpForByTheNext) {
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
