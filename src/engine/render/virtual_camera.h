#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/listed_component.h"

namespace Engine {

struct CameraShot {
    Vec3 position{0.0F};
    Quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    float fieldOfView = 60.0F;
    float extraHeightBelow = 0.5F;
    ShapeZoom zoom;
};

/// A place from which the scene can be seen. It draws nothing: the `CameraBrain` takes the real camera to the one with
/// the highest priority, or among equals to the one switched on last.
class VirtualCamera : public ListedComponent<VirtualCamera> {
public:
    int priority = 0;
    float fieldOfView = 60.0F;
    /// As the camera's: where a taller screen shows what this shot did not frame.
    float extraHeightBelow = 0.5F;
    /// As the camera's: how far a screen of another shape zooms in on this shot.
    ShapeZoom zoom;
    /// When set, the shot stands at `followOffset` from this object instead of at its own.
    Ref<SceneObject> follow;
    Vec3 followOffset{0.0F};
    /// When set, the shot is turned to this object instead of as its own is.
    Ref<SceneObject> lookAt;

    CameraShot Shot() const;
};

/// Moves the `Camera` on its object to the live virtual camera, late in each frame. The first one is cut to; later
/// changes blend from wherever the camera is, even in mid-blend or when the old virtual camera is gone.
class CameraBrain : public Component {
public:
    /// Game seconds, read when the live camera changes. 0 cuts.
    float defaultBlendTime = 1.0F;

    Ref<VirtualCamera> LiveCamera() const { return _live; }
    bool IsBlending() const { return _blendElapsed < _blendDuration; }
    /// Jumps to the foremost camera now, so that a blend which is asked for in the same frame starts from there.
    void Cut();

    /// After whatever moves the virtual cameras.
    int ExecutionOrder() const override { return 100; }

private:
    void OnLateFrame() override;

    Ref<VirtualCamera> _live;
    bool _hasShot = false;
    CameraShot _shot;
    CameraShot _blendStart;
    float _blendElapsed = 0.0F;
    float _blendDuration = 0.0F;
};

} // namespace Engine
