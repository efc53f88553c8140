#pragma once

#include "scenes/main_scene.h"

namespace Jestrum::Scenes {

/// Adds the panel of every game state and the overlays that stand outside them.
void BuildScreens(const MainScene& scene);

} // namespace Jestrum::Scenes
