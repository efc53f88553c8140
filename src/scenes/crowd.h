#pragma once

#include "scenes/main_scene.h"

namespace Jestrum::Scenes {

/// Each of the two sets has this many crowd members, and as many opponents.
inline constexpr int FiguresInASet = 6;

void BuildCrowd(MainScene& scene);

} // namespace Jestrum::Scenes
