#pragma once

#include "scenes/main_scene.h"

/// The parts of the main scene that have no looks of their own.
namespace Jestrum::Scenes {

void BuildSaveManager();
/// The state machine, the level flow and the level order.
void BuildGameFlow(MainScene& scene);
/// The content catalog, the collection and the coins.
void BuildCatalog(MainScene& scene);
/// The marketing SDK, sound, ads and the watch on the frame rate.
void BuildServices();
void BuildCameras(MainScene& scene);
void BuildRoom(MainScene& scene);
void BuildDebugConsole();

} // namespace Jestrum::Scenes
