#pragma once

#include "engine/scene/scene_object.h"

namespace Jestrum::Scenes {

/// The meme-card game's screen, with both forms of the laugh meter.
void BuildCardGameScreen(Engine::SceneObject& gameplayPanel);

} // namespace Jestrum::Scenes
