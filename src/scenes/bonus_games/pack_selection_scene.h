#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {
class BaseMiniGameplayController;
}

namespace Jestrum::Scenes {

/// The template of the level: a fairground booth on the table. Its two rows are in assets/Packs/rows.json.
Engine::Ref<BaseMiniGameplayController> BuildPackSelectionLevel(Engine::SceneObject& root);
void BuildPackSelectionScreen(Engine::SceneObject& gameplayPanel);

} // namespace Jestrum::Scenes
