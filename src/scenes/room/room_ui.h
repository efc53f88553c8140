#pragma once

#include "engine/scene/scene_object.h"

namespace Jestrum {
class ProgressBarController;
namespace Idle {
class IdleUnlockableCanvas;
}
} // namespace Jestrum

namespace Jestrum::Scenes {

struct RoomShot;

/// An upgrade button that, seen from `view`, covers the point `over`.
Engine::Ref<Idle::IdleUnlockableCanvas> BuildUpgradeButton(Engine::SceneObject& parent, const RoomShot& view,
                                                           Engine::Vec3 over);
Engine::Ref<ProgressBarController> BuildRoomProgressBar(Engine::SceneObject& parent);

} // namespace Jestrum::Scenes
