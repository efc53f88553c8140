/*
 * Chooses the view by priority: the active camera holds 10, the others in the table 9, and the
 * brain blends to the winner. ActivateCamera does every switch, and the target and angle setters
 * then work on whichever type it recorded last.
 */
#include "game/core/services/camera_controller.h"

#include "engine/scene/scene_object.h"

namespace Jestrum {

void CameraController::OnCreate() {
    for (const auto& [type, camera] : camerasTable) {
        camera->priority = DeActiveCameraPriority;
    }
}

void CameraController::ActivateCamera(CameraType type, float blendTime) {
    // Lowering comes before raising, so activating the type that is already active leaves it at 10
    // and not at 9.
    if (const auto previous = TryGetCamera(_activeCameraType)) {
        previous->priority = DeActiveCameraPriority;
    }

    // Recorded even when the type has no camera; one added later starts at the low priority and
    // needs another activation.
    _activeCameraType = type;
    if (const auto camera = TryGetCamera(type)) {
        brain->defaultBlendTime = Engine::Approximately(blendTime, DefaultBlend) ? defaultBlendTime : blendTime;
        camera->priority = ActiveCameraPriority;
        if (blendTime == 0.0F) {
            brain->Cut();
        }
    }
}

void CameraController::ActivateCollectionCamera(float blendTime) {
    // Must be read first, as ActivateCamera overwrites the active type.
    _previousCameraType = _activeCameraType;
    ActivateCamera(CameraType::CollectionCamera, blendTime);
}

void CameraController::AddMinigameCamera(CameraType type, const Engine::Ref<Engine::VirtualCamera>& camera) {
    camerasTable[type] = camera;
    camera->priority = DeActiveCameraPriority;
}

Engine::Ref<Engine::VirtualCamera> CameraController::TryGetCamera(CameraType type) const {
    const auto found = camerasTable.find(type);
    return found != camerasTable.end() ? found->second : nullptr;
}

void CameraController::SetCameraTarget(const Engine::Ref<Engine::SceneObject>& target) {
    if (const auto camera = TryGetCamera(_activeCameraType)) {
        camera->follow = target;
        camera->lookAt = target;
    }
}

void CameraController::SetCameraYAngle(float degrees) {
    if (const auto camera = TryGetCamera(_activeCameraType)) {
        const Engine::Vec3 angles = camera->Object()->EulerAngles();
        camera->Object()->SetEulerAngles({angles.x, degrees, angles.z});
    }
}

} // namespace Jestrum
