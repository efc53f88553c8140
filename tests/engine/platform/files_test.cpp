#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "support/file_faults.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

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
    for (const char* content : {R"({"count": 1, "na)", R"({"count": 1, "list": []})", "[]", ""}) {
        const Testing::TempFolder folder;
        FileSystem::Replace(folder / "settings.json", content);
        StoredSettings::Open(folder / "settings.json");

        EXPECT_FALSE(StoredSettings::HasKey("count"));
        EXPECT_EQ(FileSystem::Read(folder / "settings.json.corrupt"), content);
    }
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
