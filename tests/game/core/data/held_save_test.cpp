#include "engine/platform/config.h"
#include "game/core/data/global_save_data.h"
#include "game_support/game_test.h"
#include "sdk/core/marketing_sdk.h"
#include "support/file_faults.h"
#include "utilities/save/save_file.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using Tovarin::MarketingSDK::Core::MarketingSDK;
using Tovarin::Utility::GenericUtilities::SaveFile::PathOf;

class HeldSave : public Testing::GameTest {};

// A run that plays the last good copy of a save that the disk failed to give, or its defaults where that copy fails
// too, would tell again what the save on disk has told: rewards, purchases and upgrades played again, into a save that
// is never stored.
TEST_F(HeldSave, ARunWhoseSaveFileTheDiskFailsToGiveTellsNothingAndTheNextPlaysOn) {
    const Engine::Path file = PathOf("GlobalSaveData");
    struct Row {
        const char* what;
        std::vector<Engine::Path> unreadable;
        int levelInTheRun;
    };
    const Row rows[] = {
        {"its last good copy serves", {file}, 3},
        {"its last good copy fails too", {file, Engine::FileSystem::LastGoodCopy(file)}, 1},
    };
    Engine::Config::Merge("storage.json", R"({"saveMethod": "File"})");
    StartAt(3);
    Launch();
    ASSERT_TRUE(MarketingSDK::Instance());
    App().Quit();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Engine::FileSystem::SetDriver(std::make_shared<Testing::UnreadableFiles>(row.unreadable));
        Relaunch();
        Engine::FileSystem::SetDriver({});
        EXPECT_EQ(GlobalSaveData::Level(), row.levelInTheRun);
        EXPECT_FALSE(MarketingSDK::Instance());
        EXPECT_FALSE(MarketingSDK::Ventrix()) << "no event is recorded";
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("marketing SDK is left out of this run")));
        App().Quit();

        Relaunch();
        EXPECT_EQ(GlobalSaveData::Level(), 3);
        EXPECT_TRUE(MarketingSDK::Instance());
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        App().Quit();
    }
}

} // namespace
