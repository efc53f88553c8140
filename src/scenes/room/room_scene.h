#pragma once

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "game/core/room/idle_environment.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/room/idle_unlockable_resource.h"

namespace Jestrum::Scenes {

/// Adds the room's controller, its particle pools and its progress bar to the main scene.
Engine::Ref<Idle::IdleEnvironmentController> BuildIdleRoom(Engine::SceneObject& parent,
                                                           const Engine::Ref<CameraController>& cameraController);

/// One for each room, in the order in which they open.
std::vector<Engine::SpriteHandle> RoomPictures();

/// From a content path without its extension, such as "IdleEnvironments/playroom".
Idle::IdleEnvironmentAsset LoadIdleEnvironment(const std::string& path);
/// From a content path without its extension, such as "Unlockables/playroom/table_1".
Engine::Template<Idle::IdleUnlockableResource> LoadUnlockableResource(const std::string& path);

} // namespace Jestrum::Scenes
