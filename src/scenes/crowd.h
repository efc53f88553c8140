#pragma once

#include "engine/tween/ease.h"
#include "scenes/main_scene.h"

namespace Jestrum::Scenes {

/// Each of the two sets has this many crowd members, and as many opponents.
inline constexpr int FiguresInASet = 6;
/// The people at the table fall onto their seats and land there, rather than float down and hang above them.
inline constexpr Engine::Ease FigureDrop = Engine::Ease::InQuad;

void BuildCrowd(MainScene& scene);

} // namespace Jestrum::Scenes
