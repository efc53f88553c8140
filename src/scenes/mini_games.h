#pragma once

#include "engine/scene/scene.h"
#include "game/core/levels/level.h"
#include "game/core/levels/level_data.h"

/// Where the mini-games join the game; mini_games.cpp has the two lists.
namespace Jestrum::Scenes {

/// From a content path without its ending, such as "Levels/card_game_pool".
Engine::Template<Level> LoadLevelTemplate(const std::string& path);
/// Every file of the content's LevelData folder, in the order of their ids.
std::vector<LevelDataHandle> LoadAllLevelData();

/// Adds every mini-game's screen to the gameplay panel.
void BuildMiniGameScreens(Engine::SceneObject& gameplayPanel);

} // namespace Jestrum::Scenes
