#pragma once

#include "engine/core/ref.h"

namespace Jestrum {

class CameraController;
class GameManager;
class GameplayController;
class ResourceSystem;

namespace Idle {
class IdleEnvironmentController;
}

namespace Scenes {

class ClearView;

/// What the builders of the main scene have made so far, for the later ones to wire to.
struct MainScene {
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<GameplayController> gameplay;
    Engine::Ref<ResourceSystem> resources;
    Engine::Ref<CameraController> cameras;
    Engine::Ref<Idle::IdleEnvironmentController> room;
    Engine::Ref<ClearView> clearView;
};

/// The game's one scene, for `Engine::Scene::Load`. Objects wake in the order in which they are built.
void BuildMainScene();

} // namespace Scenes
} // namespace Jestrum
