/*
 * Checks the level templates and the level records, which live in separate folders. Templates are
 * compared with the enumeration of level kinds in both directions. Level records are first read
 * into one list, since the later rules ask whether some level with certain traits exists, which no
 * single file can answer.
 */
#include "checks.h"
#include "read_record.h"

#include "../content_source.h"
#include "engine/platform/json.h"
#include "game/core/data/remote_configs.h"
#include "game/core/levels/level_data.h"

#include <fmt/format.h>

#include <set>

namespace ContentBuild {
namespace {

namespace fs = std::filesystem;
using namespace Jestrum;

void CheckTemplates(ContentSource& source) {
    std::set<std::string, std::less<>> types;
    source.ForEachJson("Levels", [&](const fs::path& file, const nlohmann::json& json) {
        const auto type = json.at("miniGamePrefabType").get<std::string>();
        if (!Engine::EnumFromName<MiniGamePrefabType>(type)) {
            source.Reject(file, "there is no kind of level named " + type);
        }
        // A name that was just rejected also lands here, which does no harm: the loop below asks
        // for the names of real kinds only.
        types.insert(type);
    });

    for (const Engine::Enumerator& type : Engine::Enumerators<MiniGamePrefabType>()) {
        if (!types.contains(type.name)) {
            source.Reject("Levels", fmt::format("there is no template for {}", type.name));
        }
    }
}

std::vector<LevelData> ReadLevels(ContentSource& source) {
    std::vector<LevelData> levels;
    source.ForEachJson("LevelData", [&](const fs::path& file, const nlohmann::json& json) {
        // The keys of a mini-game's own are for its checks.
        const auto level = Read<LevelData>(json, Engine::UnknownKeys::Ignore);

        // The list holds the levels read so far, so of two files with the same id, the later one
        // in path order is reported.
        if (std::ranges::count(levels, level.levelID, &LevelData::levelID) > 0) {
            source.Reject(file, fmt::format("another level has the id {}", level.levelID));
        }
        levels.push_back(level);
    });
    return levels;
}

} // namespace

void CheckLevels(ContentSource& source) {
    CheckTemplates(source);

    const std::vector<LevelData> levels = ReadLevels(source);
    // Rejects the folder and not a file, because no level at all meets the condition.
    const auto require = [&](const auto& isWanted, const std::string& what) {
        if (std::ranges::none_of(levels, isWanted)) {
            source.Reject("LevelData", "there is no " + what);
        }
    };

    for (const std::string_view id : Engine::SplitText(RemoteConfigs::BuiltInLevelOrder, ',')) {
        // Ids are compared as text, so an entry must be spelled as ToText spells the number. A
        // bonus level with that id does not count.
        require([&](const LevelData& level) { return !level.isBonusLevel && Engine::ToText(level.levelID) == id; },
                fmt::format("level {} for the built-in order", id));
    }
    for (const auto type : {MiniGamePrefabType::PackSelectionGame, MiniGamePrefabType::CardScratchGame}) {
        require([&](const LevelData& level) { return level.isBonusLevel && level.cardGamePrefabType == type; },
                "bonus level of the kind " + Engine::EnumName(type));
    }
    require([](const LevelData& level) { return !level.isBonusLevel && !level.isTutorial; }, "level to draw at random");
}

} // namespace ContentBuild
