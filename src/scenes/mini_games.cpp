/*
 * Ties each mini-game type to the code that builds its level and reads its data, in the one table
 * of LevelKinds. LoadLevelTemplate and LoadAllLevelData both find their row through KindOf, so a
 * type without a row fails in either. The screens are a separate list in BuildMiniGameScreens.
 */
#include "scenes/mini_games.h"

#include "engine/platform/json.h"
#include "engine/platform/paths.h"
#include "game/core/card_round/meme_card_gameplay_controller.h"
#include "game/minigames/pack_selection/pack_selection_level_data.h"
#include "scenes/bonus_games/card_scratch_scene.h"
#include "scenes/bonus_games/pack_selection_scene.h"
#include "scenes/card_round/card_game_level.h"
#include "scenes/card_round/card_game_screen.h"
#include "scenes/table_games/table_games.h"

namespace Jestrum::Scenes {

using namespace Engine;

namespace {

struct LevelKind {
    MiniGamePrefabType type;
    /// Builds the level on its root, which will stand at the centre of the table top.
    Template<BaseMiniGameplayController> build;
    /// Reads a file of assets/LevelData.
    LevelDataHandle (*readData)(const JsonReader& file);
};

// Makes the object as its full Data type and hands it out behind the common handle, so the fields
// that a game adds to its level data are kept.
template <class Data>
LevelDataHandle Read(const JsonReader& file) {
    return std::make_shared<Data>(file.As<Data>());
}

std::vector<LevelKind> LevelKinds() {
    using enum MiniGamePrefabType;
    using MemeCardGame::CardGameLevelData;

    return {
        {CardGameRoom, CardGameLevel(CardGameSettings::Room), Read<CardGameLevelData>},
        {CardGamePool, CardGameLevel(CardGameSettings::Pool), Read<CardGameLevelData>},
        {CardGameComedyClub, CardGameLevel(CardGameSettings::ComedyClub), Read<CardGameLevelData>},
        {CardGamePark, CardGameLevel(CardGameSettings::Park), Read<CardGameLevelData>},
        {CardGameParty, CardGameLevel(CardGameSettings::Party), Read<CardGameLevelData>},
        {PackSelectionGame, BuildPackSelectionLevel, Read<PackSelectionLevelData>},
        {CardScratchGame, BuildCardScratchLevel, Read<LevelData>},
        {CardTradeMiniGame, BuildTradeLevel, Read<Jestrum::CardTradeMiniGame::CardTradeLevelData>},
        {MatchGame, BuildMatchLevel, Read<LevelData>},
        {CardMemoryGame, BuildMemoryLevel, Read<CardMemoryMiniGame::CardMemoryLevelData>},
    };
}

// The table is built anew for each call, so the row is returned as a copy that outlives it.
LevelKind KindOf(const JsonReader& typeName) {
    const auto type = typeName.As<MiniGamePrefabType>();
    for (const LevelKind& kind : LevelKinds()) {
        if (kind.type == type) {
            return kind;
        }
    }
    // Fail does not come back, which is why no return follows.
    typeName.Fail("no mini-game plays this kind of level");
}

} // namespace

void BuildMiniGameScreens(SceneObject& gameplayPanel) {
    BuildCardGameScreen(gameplayPanel);
    BuildPackSelectionScreen(gameplayPanel);
    BuildCardScratchScreen(gameplayPanel);
    BuildTradeScreen(gameplayPanel);
    BuildMemoryScreen(gameplayPanel);
    BuildMatchScreen(gameplayPanel);
}

Template<Level> LoadLevelTemplate(const std::string& path) {
    const Json file = ReadJsonFile(Paths::Content() / (path + ".json"));
    // The type is resolved while loading, so a file with an unknown type fails here and not when
    // the template is run.
    const LevelKind kind = KindOf(JsonReader(file, path)["miniGamePrefabType"]);

    // Captures the row by value, since the template is run after this function has returned.
    return [kind](SceneObject& root) {
        root.name = EnumName(kind.type);
        const auto level = root.Add<Level>();
        level->miniGamePrefabType = kind.type;
        level->baseMiniGameplayController = kind.build(root);
        return level;
    };
}

std::vector<LevelDataHandle> LoadAllLevelData() {
    std::vector<LevelDataHandle> levels;
    for (const FileEntry& entry : FileSystem::List(Paths::Content() / "LevelData")) {
        const Json json = ReadJsonFile(entry.path);
        const JsonReader file(json, entry.path.string());
        // Level data names its type "cardGamePrefabType", while the level files above use
        // "miniGamePrefabType". One file of an unknown type ends the whole load.
        levels.push_back(KindOf(file["cardGamePrefabType"]).readData(file));
    }

    // The order of the folder listing does not matter after this. Levels with equal ids come in no
    // fixed order, as the sort is not stable.
    std::ranges::sort(levels, {}, &LevelData::levelID);
    return levels;
}

} // namespace Jestrum::Scenes
