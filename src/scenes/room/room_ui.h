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

/// An upgrade button that, seen from `view`, appears `place` canvas units from the middle of the screen.
Engine::Ref<Idle::IdleUnlockableCanvas> BuildUpgradeButton(Engine::SceneObject& parent, const RoomShot& view,
                                                           Engine::Vec2 place);
Engine::Ref<ProgressBarController> BuildRoomProgressBar(Engine::SceneObject& parent);

} // namespace Jestrum::Scenes
