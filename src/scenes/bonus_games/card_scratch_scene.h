#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {
class BaseMiniGameplayController;
}

namespace Jestrum::Scenes {

/// The template of the level: nine covered cards on a mat.
Engine::Ref<BaseMiniGameplayController> BuildCardScratchLevel(Engine::SceneObject& root);
void BuildCardScratchScreen(Engine::SceneObject& gameplayPanel);

} // namespace Jestrum::Scenes
