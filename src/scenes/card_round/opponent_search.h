#pragma once

#include "game/core/card_round/screen/searching_versus_screen.h"

namespace Jestrum::Scenes {

/// Adds both sets of opponents to a level, and the roulette that picks one of them. All are switched off.
Engine::Ref<Versus::SearchingVersusScreen> AddOpponentSearch(Engine::SceneObject& level);

} // namespace Jestrum::Scenes
