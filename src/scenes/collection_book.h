#pragma once

#include "scenes/main_scene.h"

namespace Jestrum::Scenes {

/// The book on the room's stand. The room and the level flow come first.
void BuildCollectionBook(const MainScene& scene);

} // namespace Jestrum::Scenes
