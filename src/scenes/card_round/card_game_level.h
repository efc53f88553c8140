#pragma once

#include "engine/scene/scene.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "scenes/card_round/card_game_settings.h"

namespace Jestrum::Scenes {

/// The template of a meme-card level in one of its settings.
Engine::Template<BaseMiniGameplayController> CardGameLevel(const CardGameSetting& setting);

} // namespace Jestrum::Scenes
