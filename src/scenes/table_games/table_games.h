/*
 * Declares the builders of three table games, each in two halves: a level function takes a root
 * object and returns the game's controller, and a screen function takes the gameplay panel that
 * holds the interface.
 */
#pragma once

#include "engine/scene/scene_object.h"
#include "game/minigames/card_memory/card_memory_gameplay_controller.h"
#include "game/minigames/card_trade/card_trade_gameplay_controller.h"
#include "game/minigames/match/match_game_controller.h"

namespace Jestrum::Scenes {

Engine::Ref<CardTradeMiniGame::CardTradeGameplayController> BuildTradeLevel(Engine::SceneObject& root);
Engine::Ref<CardMemoryMiniGame::CardMemoryGameplayController> BuildMemoryLevel(Engine::SceneObject& root);
Engine::Ref<MatchGame::MatchGameController> BuildMatchLevel(Engine::SceneObject& root);

void BuildTradeScreen(Engine::SceneObject& gameplayPanel);
void BuildMemoryScreen(Engine::SceneObject& gameplayPanel);
void BuildMatchScreen(Engine::SceneObject& gameplayPanel);

} // namespace Jestrum::Scenes
