/*
 * Runs the content_build program on scratch copies of the shipped assets and of the content built
 * from them, then checks the output files and the error text. The fixture copies both trees anew
 * for each test, so a test may damage its sources freely. Build() passes the tool through the
 * shell and hands back its error stream, which the tests compare with nothing or with the expected
 * reason.
 */
#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;

/// Runs the real tool on a copy of the shipped assets, over a copy of what was built from them.
class ContentBuild : public testing::Test {
protected:
    ContentBuild() {
        fs::copy(JESTRUM_ASSETS, _assets, fs::copy_options::recursive);
        // The output starts out already built: the test of unchanged pictures reads the time of
        // one before it runs the tool at all.
        fs::copy(Paths::ProgramFolder() / "content", _content, fs::copy_options::recursive);
    }

    /// What the tool complains of; empty exactly when it succeeds.
    std::string Build() const {
        const Path log = _folder / "errors.txt";
        const std::string command = fmt::format("'{}/content_build' '{}' '{}' 2>'{}'", Paths::ProgramFolder().string(),
                                                _assets.string(), _content.string(), log.string());
        const bool hasSucceeded = std::system(command.c_str()) == 0;
        // The shell creates the log by redirecting into it, even when the tool writes nothing, so
        // a successful run has an empty text to read here.
        const std::string errors = FileSystem::Read(log).value();
        // Ties the exit status to the text: a failure without a message, or a message from a run
        // that succeeds, fails the calling test.
        EXPECT_EQ(hasSucceeded, errors.empty());
        return errors;
    }

    // Must stay above the two paths, whose initialisers use it: members are initialised in the
    // order of their declaration.
    Testing::TempFolder _folder;
    Path _assets = _folder / "assets";
    Path _content = _folder / "content";
};

TEST_F(ContentBuild, BuildsOnlyWhatChangedAndRemovesWhatIsGone) {
    const Path source = _assets / "pictures/fx/blink.svg";
    const Path untouched = _content / "pictures/fx/star.png";
    const auto builtAt = fs::last_write_time(untouched);
    FileSystem::Replace(source, R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-frames="2"
        data-slice="1 2 3 4"><rect class="frame f1" width="20" height="10"/></svg>)");

    ASSERT_EQ(Build(), "");
    // Frames count from 0, so data-frames="2" gives blink_0 and blink_1.
    const Json entry = ReadJsonFile(_content / "pictures.json")["pictures"]["fx/blink_1"];
    EXPECT_EQ(entry["size"], Json({20, 10}));
    EXPECT_EQ(entry["slice"], Json({1, 2, 3, 4}));
    EXPECT_TRUE(entry.contains("atlas"));
    // The only shape belongs to frame 1, so the two pictures must differ. Two missing files would
    // fail here too, as empty results compare equal.
    EXPECT_NE(FileSystem::Read(_content / "pictures/fx/blink_0.png"),
              FileSystem::Read(_content / "pictures/fx/blink_1.png"));
    EXPECT_EQ(fs::last_write_time(untouched), builtAt);

    fs::remove(source);
    ASSERT_EQ(Build(), "");
    EXPECT_FALSE(fs::exists(_content / "pictures/fx/blink_0.png"));
}

TEST_F(ContentBuild, RejectsBrokenContentWithItsFileAndTheReason) {
    struct Damage {
        std::string file;
        // A JSON pointer: "~1" stands for a slash within a key, "/-" for the place after an
        // array's last element, and an empty pointer for the whole document.
        std::string pointer;
        Json value;
        std::string reason;
    };
    const std::string diner = "IdleEnvironments/diner.json";
    const std::string german = "translations/de/screens.json";
    const std::string wheel = "wheels/epic.json";
    const Damage damages[] = {
        {diner, "/objects/0/preset/prices", Json::array({0, 50}), "needs a price"},
        {diner, "/objects/5/preset/maxLevel", 4, "no model for level 4"},
        {diner, "/objects/4/preset/id", 23, "is taken"},
        {diner, "/objects/1/preset/stoolUpgradeCount", 2, "needs anchors"},
        {diner, "/objects/3/preset/buttonIcon", "icons/none", "no picture"},
        {"Unlockables/diner/table_2.json", "/model", "rooms/diner/jukebox_2", "needs a node named center"},
        {"Packs/contents.json", "/Epic/epicCardCount", 1000, "the Epic pack asks for 1000 Epic cards"},
        {"Packs/contents.json", "/Common/commonCardCount", 0, "holds no cards"},
        {"Packs/rows.json", "/first", Json{{"rare", 1}}, "at least 2 packs"},
        {"models/figures/crowd_a_1.json", "/palette/skin", "pale", "neither #RRGGBB"},
        {german, "/Result~1Get", "", "'Result/Get' has no translation"},
        {german, "/Result~1Get", "{0 nehmen", "placeholders"},
        {german, "/Result~1Done", "取", "U+53D6"},
        {german, "/Extra", "Extra", "no English text"},
        {wheel, "/2/cardAmount", 99, "99 Epic cards"},
        {wheel, "/0/addAmount", 0, "pays nothing"},
        {wheel, "", Json::parse(R"([{"addAmount": 5, "chanceMultiplier": 0}])"), "no piece has a chance"},
        {wheel, "/-", Json::parse(R"({"addAmount": 5})"), "8 pieces"}};

    for (const Damage& damage : damages) {
        const Json sound = ReadJsonFile(_assets / damage.file);
        Json broken = sound;
        // Creates the member where there is none, which the rows for "/Extra" and "/-" rely on.
        broken[Json::json_pointer(damage.pointer)] = damage.value;
        FileSystem::Replace(_assets / damage.file, broken.dump());

        const std::string named = damage.file.starts_with("Unlockables") ? diner : damage.file;
        EXPECT_THAT(Build(), AllOf(HasSubstr(named), HasSubstr(damage.reason)));
        // Puts the sound text back, so that each row meets the tool with its own damage alone.
        FileSystem::Replace(_assets / damage.file, sound.dump());
    }
}

} // namespace
