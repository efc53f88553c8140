#pragma once

#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "utilities/engine_serialized_dictionary.h"

namespace Jestrum {

/// Switches the view between the virtual cameras of the room, the book, the store and the level on the table.
class CameraController : public Engine::Component {
public:
    enum class CameraType {
        StartCamera,
        CrowdCamera,
        CardsCamera,
        IdleCamera,
        CollectionCamera,
        GameCamera,
        StoreCamera
    };
    using CameraLookup = Korvath::Utilities::EngineSerializedDictionary<CameraType, Engine::Ref<Engine::VirtualCamera>>;

    static constexpr int ActiveCameraPriority = 10;
    static constexpr int DeActiveCameraPriority = 9;
    /// As a blend time, it stands for `defaultBlendTime`.
    static constexpr float DefaultBlend = -1.0F;

    CameraLookup camerasTable;
    Engine::Ref<Engine::CameraBrain> brain;
    Engine::Ref<Engine::Camera> mainCam;
    float defaultBlendTime = 1.0F;

    const Engine::Ref<Engine::Camera>& MainCam() const { return mainCam; }
    CameraType ActiveCameraType() const { return _activeCameraType; }

    /// A blend time of 0 cuts.
    void ActivateCamera(CameraType type, float blendTime = DefaultBlend);
    void ActivateCollectionCamera(float blendTime = DefaultBlend);
    /// Returns to the camera that was active before the collection's.
    void DeActivateCollectionCamera(float blendTime = DefaultBlend) { ActivateCamera(_previousCameraType, blendTime); }

    /// Replaces any earlier camera of the type.
    void AddMinigameCamera(CameraType type, const Engine::Ref<Engine::VirtualCamera>& camera);
    void RemoveMinigameCamera(CameraType type) { camerasTable.erase(type); }
    /// Empty when the type has none.
    Engine::Ref<Engine::VirtualCamera> TryGetCamera(CameraType type) const;

    /// These act on the active camera.
    void SetCameraTarget(const Engine::Ref<Engine::SceneObject>& target);
    void SetCameraYAngle(float degrees);

private:
    void OnCreate() override;

    CameraType _previousCameraType = CameraType::StartCamera;
    CameraType _activeCameraType = CameraType::StartCamera;
};

} // namespace Jestrum
