#pragma once

#include "scenes/main_scene.h"

namespace Jestrum::Scenes {

/// The card-pack store: two tiers of two boxes, for the counter of whichever room is built.
void BuildStore(MainScene& scene);

} // namespace Jestrum::Scenes
