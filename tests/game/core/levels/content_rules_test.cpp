/*
 * Runs the real content build as a separate process over a temporary folder of faulty files. One
 * run meets the faults of the whole table together. The log is then searched for each file next to
 * its reason.
 */
#include "engine/platform/paths.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

struct BadFile {
    const char* path;
    const char* text;
    /// What the content build must say about it.
    const char* reason;
};

// The rows share one folder and lean on each other: Memes/b.json is at fault because a.json holds
// id 1 too, and in the list of starting cards 1 is found while 99 is not.
constexpr BadFile BadFiles[] = {
    {"Memes/a.json", R"({"id": 1, "cardTypeLookUp": {"Shy": 6}})", "the weight of Shy is not from 1 to 5"},
    {"Memes/b.json", R"({"id": 1})", "its id 1 is also that of a"},
    {"Memes/c.json", R"({"id": 3, "texture": "cards/gone"})", "there is no picture \"cards/gone\""},
    {"Memes/d.json", R"({"id": 4, "rarity": "Epic"})", "an epic card needs frames"},
    {"Memes/e.json", R"({"id": 5, "rarity": "Surprise"})", "a card is Common, Rare or Epic"},
    {"Memes/f.json", R"({"id": 6, "cardTypeLookUp": {"Hungry": 1}})", "expected one of Happy"},
    {"Questions/a.json", R"({"id": 0})", "there is no translation Questions/Q_1"},
    {"Questions/b.json", R"({"id": 2})", "there is no 1"},
    {"starting_cards.json", R"({"initialCardIds": [1, 99]})", "there is no card 99"},
    {"Levels/a.json", R"({"miniGamePrefabType": "Chess"})", "no kind of level named Chess"},
    {"LevelData/a.json", R"({"levelID": 1, "cardGamePrefabType": "Chess"})", "expected one of CardGameRoom"},
};

TEST(ContentRulesTest, BadContentFailsTheBuildWithTheFileAndTheReason) {
    const Testing::TempFolder folder;
    for (const BadFile& file : BadFiles) {
        Engine::FileSystem::Replace(folder / "assets" / file.path, file.text);
    }

    const Engine::Path tool = Engine::Paths::ProgramFolder() / "content_build";
    // The cd makes "assets", "content" and "log" resolve inside the temporary folder, and 2>
    // catches the error stream there.
    const auto command = fmt::format("cd '{}' && '{}' assets content 2> log", folder.Path().string(), tool.string());
    EXPECT_NE(std::system(command.c_str()), 0);

    const std::string log = Engine::FileSystem::Read(folder / "log").value();
    for (const BadFile& file : BadFiles) {
        // [^\n]* cannot cross a line end, so a path and its reason must stand in one line of the
        // log.
        EXPECT_THAT(log, testing::ContainsRegex(fmt::format("{}[^\n]*{}", file.path, file.reason)));
    }
    EXPECT_THAT(log, testing::HasSubstr("there is no level 7 for the built-in order"));
    EXPECT_THAT(log, testing::HasSubstr("there is no bonus level of the kind CardScratchGame"));
}

} // namespace
