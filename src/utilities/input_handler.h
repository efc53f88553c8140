#pragma once

#include "engine/physics/physics.h"

namespace Engine {
class Camera;
}

namespace Tovarin::Utility::GenericUtilities {

enum class SwipeDirection { None, Left, Right, Up, Down };

/// The first finger as the game thinks of it: presses, drags, swipes, rays into the scene and a floating joystick.
/// One component refreshes the state each frame, ahead of the game's own; everything is read through static calls.
/// Only what is named after inches is measured in them; the rest is in pixels.
class InputHandler : public Engine::Component {
public:
    enum class DistanceType { Inches, Pixels };

    /// Which of the pairs of settings below applies.
    DistanceType distanceType = DistanceType::Inches;
    bool useCustomDPI = true;
    /// Stands in when the device reports no density.
    float customDPI = 326.0F;
    /// Per second.
    float swipeThresholdInches = 3.0F;
    float swipeThresholdPixels = 800.0F;
    bool isActiveJoystickVisual = true;
    bool isFloatingJoystickCenterPoint = true;
    float joystickDragThresholdInches = 0.05F;
    float joystickMaxDistanceInches = 0.5F;
    float joystickDragThresholdPixels = 10.0F;
    float joystickMaxDistancePixels = 250.0F;

    // The touch

    static bool GetMouseButtonDown();
    /// Also in the frame of the press.
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    /// Zero without a touch.
    static Engine::Vec3 GetMousePosition();
    /// A finger is held, and not on the UI.
    static bool IsPointerOverWorld();

    static float ScreenDPI() { return _state.screenDPI; }
    float GetScreenDPI() const;

    /// Since the previous frame.
    static Engine::Vec2 DeltaMousePosition() { return _state.deltaMousePosition; }
    static Engine::Vec2 DeltaMouseInchesPosition() { return DeltaMousePosition() / ScreenDPI(); }
    /// Since the press.
    static Engine::Vec2 DragVector() { return _state.lastMousePosition - _state.firstMousePosition; }
    static float DragMovementTime() { return static_cast<float>(_state.dragTime - _state.mouseDownTime); }
    /// Averaged over the whole touch; zero while no game time has passed.
    static Engine::Vec2 DragVelocityPixels();
    static Engine::Vec2 DragVelocityInches() { return DragVelocityPixels() / ScreenDPI(); }
    /// `None` except in the frame in which a fast enough drag ends.
    static GenericUtilities::SwipeDirection SwipeDirection() { return _state.swipeDirection; }

    // The joystick

    static bool IsActiveJoystick() { return _state.isActiveJoystick; }
    static Engine::Vec2 JoystickCenter() { return _state.joystickCenter; }
    static Engine::Vec2 JoystickPosition() { return _state.joystickPosition; }
    /// At most 1 long, and zero within the dead zone.
    static Engine::Vec2 GetJoystickInput();
    /// The joystick and the keys together.
    static Engine::Vec2 GetInput();
    static float GetHorizontal() { return GetInput().x; }
    static float GetVertical() { return GetInput().y; }
    static Engine::Vec3 Get3DInput() { return {GetHorizontal(), 0.0F, GetVertical()}; }
    void UpdateJoystick();
    void DisableJoystick() { _state.isActiveJoystick = false; }
    /// Shows the joystick's rim and knob as debug lines for one frame.
    void DrawGizmos() const;

    // Rays through the touch. Without a touch nothing is hit. `offset` shifts the touch, in inches.

    static Engine::Ref<Engine::Camera> GameCamera() { return _state.gameCamera; }
    /// An empty one is ignored.
    static void SetGameCamera(const Engine::Ref<Engine::Camera>& gameCamera);
    static Engine::Ray RayForRaycastWithMousePosition(Engine::Vec3 offset = {});

    static bool RaycastWithMousePosition(float distance, Engine::LayerMask layerMask, Engine::Vec3 offset = {});
    static bool RaycastWithMousePosition(Engine::RaycastHit& raycastHit, float distance, Engine::Vec3 offset = {});
    static bool RaycastWithMousePosition(Engine::RaycastHit& raycastHit, float distance, Engine::LayerMask layerMask,
                                         Engine::Vec3 offset = {});
    static bool RaycastWithMousePosition(Engine::RaycastHit& raycastHit, float distance, Engine::Collider& collider,
                                         Engine::Vec3 offset = {});
    [[deprecated("Pass the offset last.")]] static bool
    RaycastWithMousePosition(Engine::Vec3 offset, Engine::RaycastHit& raycastHit, float distance);
    [[deprecated("Pass the offset last.")]] static bool
    RaycastWithMousePosition(Engine::Vec3 offset, Engine::RaycastHit& raycastHit, float distance,
                             Engine::LayerMask layerMask, bool triggerInteraction);

    // Drags measured with rays, to be called once a frame. `target` is a layer mask or one collider.

    /// How far the hit point has moved since the press. A miss during the hold keeps the last answer.
    template <class Target>
    static bool DeltaWorldPositionWithRay(Engine::Vec3& deltaPosition, Engine::RaycastHit& raycastHit, float distance,
                                          Target&& target) {
        RaycastWithMousePosition(raycastHit, distance, target);
        return Report(WorldDragSincePress(raycastHit), deltaPosition);
    }

    /// How far the hit point has moved since the previous call.
    template <class Target>
    static bool DeltaWorldPositionWithRayForFrame(Engine::Vec3& deltaPosition, Engine::RaycastHit& raycastHit,
                                                  float distance, Target&& target) {
        RaycastWithMousePosition(raycastHit, distance, target);
        return Report(WorldDragSinceCall(raycastHit), deltaPosition);
    }

    /// The finger's step on the screen since it was last asked for, provided that it came down on the target.
    template <class Target>
    static bool DeltaScreenPositionWithRay(Engine::Vec3& deltaPosition, Engine::RaycastHit& raycastHit, float distance,
                                           Target&& target) {
        RaycastWithMousePosition(raycastHit, distance, target);
        return Report(ScreenDragSinceCall(raycastHit), deltaPosition);
    }

    int ExecutionOrder() const override { return -1; }

private:
    struct State {
        Engine::Ref<InputHandler> instance;
        Engine::Ref<Engine::Camera> gameCamera;
        float screenDPI = 0.0F;

        Engine::Vec2 deltaMousePosition;
        Engine::Vec2 firstMousePosition;
        Engine::Vec2 lastMousePosition;
        double mouseDownTime = 0.0;
        double dragTime = 0.0;
        GenericUtilities::SwipeDirection swipeDirection = GenericUtilities::SwipeDirection::None;

        bool isActiveJoystick = false;
        Engine::Vec2 joystickCenter;
        Engine::Vec2 joystickPosition;

        Engine::Vec3 firstRayWorldPosition;
        Engine::Vec3 lastRayWorldPosition;
        /// Set from a press on the target until the release.
        std::optional<Engine::Vec3> lastRayScreenPosition;
    };

    void OnCreate() override;
    void OnFrame() override;

    GenericUtilities::SwipeDirection RecognizeSwipe() const;
    float InPixels(float inches, float pixels) const;

    static std::optional<Engine::Vec3> WorldDragSincePress(const Engine::RaycastHit& hit);
    static std::optional<Engine::Vec3> WorldDragSinceCall(const Engine::RaycastHit& hit);
    static std::optional<Engine::Vec3> ScreenDragSinceCall(const Engine::RaycastHit& hit);

    /// Hands out a result, or an empty value when there is none.
    template <class T>
    static bool Report(const std::optional<T>& result, T& out) {
        out = result.value_or(T{});
        return result.has_value();
    }

    static State _state;

    float _currentMaxDistance = 0.0F;
};

} // namespace Tovarin::Utility::GenericUtilities
