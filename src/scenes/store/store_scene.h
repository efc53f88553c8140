#pragma once

#include "engine/scene/scene.h"

namespace Jestrum {
class CameraController;
class StorePlacement;
} // namespace Jestrum

namespace Jestrum::Idle {
class IdleEnvironmentController;
}

namespace Jestrum::Scenes {

/// Adds the card-pack store to the main scene: two tiers of two boxes, for the counter of whichever room is built.
Engine::Ref<StorePlacement> BuildStore(Engine::SceneObject& parent, const Engine::Ref<CameraController>& cameras,
                                       const Engine::Ref<Idle::IdleEnvironmentController>& room);

} // namespace Jestrum::Scenes
