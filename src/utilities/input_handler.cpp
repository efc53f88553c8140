/*
 * Turns the engine's pointer state into drags, swipes, a joystick and rays. OnFrame writes the
 * touch into the static _state in a fixed order: positions and times first, then the joystick,
 * then the swipe, which reads the drag just updated. The ray casts run on demand from the current
 * touch. The header's drag templates pass their hits to the three drag functions at the end, which
 * remember points in the same _state from one call to the next.
 */
#include "utilities/input_handler.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_events.h"

namespace Tovarin::Utility::GenericUtilities {

using namespace Engine;

namespace {
// Without a touch GetMousePosition returns zero, so the check keeps a ray from being cast through
// the screen's origin as if a finger were there.
std::optional<RaycastHit> CastThroughTouch(Vec3 offset, float distance, LayerMask layers, bool hitTriggers = true) {
    if (!Input::FirstTouch()) {
        return std::nullopt;
    }
    return Physics::Raycast(InputHandler::RayForRaycastWithMousePosition(offset), distance, layers, hitTriggers);
}
} // namespace

InputHandler::State InputHandler::_state;

void InputHandler::OnCreate() {
    // The first component keeps the shared state. A later one switches itself off and is destroyed
    // before it can replace the instance or the camera.
    if (_state.instance) {
        SetEnabled(false);
        Destroy(Ref<Component>(this));
        return;
    }
    _state.instance = this;
    _state.screenDPI = GetScreenDPI();
    SetGameCamera(Camera::Main());
    DisableJoystick();
}

void InputHandler::OnFrame() {
    // Unlike a phone's screen, a window can be resized.
    _state.screenDPI = GetScreenDPI();

    const Vec2 position = GetMousePosition();
    _state.deltaMousePosition = {};
    // On a press both points move to the finger and the delta stays zero, so the jump from where
    // the previous touch ended does not count as a drag.
    if (GetMouseButtonDown()) {
        _state.firstMousePosition = position;
        _state.lastMousePosition = position;
        _state.mouseDownTime = Time::Now();
    } else if (Input::FirstTouch()) {
        _state.deltaMousePosition = position - std::exchange(_state.lastMousePosition, position);
        // This advances while the finger rests too, so a pause before lifting lowers the average
        // velocity: 600 pixels in 0.5 s give 1200 per second, but only 600 after a full second.
        _state.dragTime = Time::Now();
    }

    if (GetMouseButton()) {
        UpdateJoystick();
    } else {
        // Forgetting the point here makes ScreenDragSinceCall wait for a new press on the target.
        _state.lastRayScreenPosition.reset();
        DisableJoystick();
    }
    _state.swipeDirection = RecognizeSwipe();
}

bool InputHandler::GetMouseButtonDown() {
    return Input::WasPressed();
}
bool InputHandler::GetMouseButton() {
    return Input::IsHeld();
}
bool InputHandler::GetMouseButtonUp() {
    return Input::WasReleased();
}
Vec3 InputHandler::GetMousePosition() {
    return {Input::FirstTouch() ? Input::PointerPosition() : Vec2(), 0.0F};
}
bool InputHandler::IsPointerOverWorld() {
    return GetMouseButton() && !UiEvents::IsPointerOverUi();
}
float InputHandler::GetScreenDPI() const {
    return Screen::Dpi() > 0.0F ? Screen::Dpi() : customDPI;
}

float InputHandler::InPixels(float inches, float pixels) const {
    return distanceType == DistanceType::Pixels ? pixels : inches * ScreenDPI();
}

Vec2 InputHandler::DragVelocityPixels() {
    // In the frame of a press dragTime still dates from the previous touch, so the difference can
    // be negative; the test turns that, and a division by zero, into no velocity.
    return DragMovementTime() > 0.0F ? DragVector() / DragMovementTime() : Vec2();
}

SwipeDirection InputHandler::RecognizeSwipe() const {
    using enum GenericUtilities::SwipeDirection;
    const Vec2 velocity = DragVelocityPixels();
    // With the default settings and 326 dots per inch the threshold is 3 * 326 = 978 pixels per
    // second. A release at (1200, -500) has length 1300 and gives Right, as x is the larger part;
    // equal parts count as vertical.
    if (!GetMouseButtonUp() || glm::length(velocity) <= InPixels(swipeThresholdInches, swipeThresholdPixels)) {
        return None;
    }
    if (std::abs(velocity.x) > std::abs(velocity.y)) {
        return velocity.x > 0.0F ? Right : Left;
    }
    return velocity.y > 0.0F ? Up : Down;
}

void InputHandler::UpdateJoystick() {
    const Vec2 touch = GetMousePosition();
    // The centre and the radius are fixed when the joystick becomes active, so a change of density
    // during a hold does not alter its reach.
    if (!std::exchange(_state.isActiveJoystick, true)) {
        _state.joystickCenter = touch;
        _currentMaxDistance = InPixels(joystickMaxDistanceInches, joystickMaxDistancePixels);
    }
    // With a reach of 163, the centre at 0 and the finger at 200, the offset is cut to 163. A
    // floating centre is then towed to 37 and the knob sits under the finger; a fixed one leaves
    // the knob at 163. Within reach the centre stays put in both cases.
    const Vec2 knobOffset = ClampLength(touch - _state.joystickCenter, _currentMaxDistance);
    if (isFloatingJoystickCenterPoint) {
        _state.joystickCenter = touch - knobOffset;
    }
    _state.joystickPosition = _state.joystickCenter + knobOffset;
}

Vec2 InputHandler::GetJoystickInput() {
    if (!IsActiveJoystick() || !_state.instance) {
        return {};
    }
    const InputHandler& handler = *_state.instance;
    const Vec2 offset = JoystickPosition() - JoystickCenter();
    const float deadZone = handler.InPixels(handler.joystickDragThresholdInches, handler.joystickDragThresholdPixels);
    // The offset is scaled by the full reach, not by what lies beyond the dead zone. With a dead
    // zone of 16.3 and a reach of 163 the input therefore starts at about 0.1 instead of rising
    // from zero.
    return glm::length(offset) > deadZone ? ClampLength(offset / handler._currentMaxDistance, 1.0F) : Vec2();
}

Vec2 InputHandler::GetInput() {
    // Each axis is clamped by itself, so keys (1, 0) plus joystick (0.5, 0.5) give (1, 0.5), which
    // is longer than 1.
    return glm::clamp(Input::KeyAxes() + GetJoystickInput(), -1.0F, 1.0F);
}

void InputHandler::DrawGizmos() const {
    constexpr int Segments = 32;
    constexpr float KnobShare = 0.2F;
    constexpr float BeyondNearPlane = 0.1F;
    if (!isActiveJoystickVisual || !IsActiveJoystick() || !GameCamera()) {
        return;
    }
    // Points are placed slightly beyond the near plane, since anything in front of it would be
    // clipped.
    const auto toWorld = [](Vec2 point) {
        return GameCamera()->ScreenToWorldPoint({point, GameCamera()->nearPlane + BeyondNearPlane});
    };
    const auto drawCircle = [&](Vec2 center, float radius) {
        const Vec3 middle = toWorld(center);
        DrawDebugCircle(middle, toWorld(center + Vec2(0.0F, radius)) - middle,
                        toWorld(center + Vec2(radius, 0.0F)) - middle, Segments);
    };
    drawCircle(JoystickCenter(), _currentMaxDistance);
    drawCircle(JoystickPosition(), _currentMaxDistance * KnobShare);
}

void InputHandler::SetGameCamera(const Ref<Camera>& gameCamera) {
    if (gameCamera) {
        _state.gameCamera = gameCamera;
    }
}

Ray InputHandler::RayForRaycastWithMousePosition(Vec3 offset) {
    // The scene's camera may have woken after this component.
    if (!GameCamera()) {
        SetGameCamera(Camera::Main());
    }
    // The offset is in inches and the position in pixels, so 0.5 at 326 dots per inch shifts the
    // ray by 163 pixels.
    return GameCamera()->ScreenPointToRay(GetMousePosition() + offset * ScreenDPI());
}

bool InputHandler::RaycastWithMousePosition(float distance, LayerMask layerMask, Vec3 offset) {
    return CastThroughTouch(offset, distance, layerMask).has_value();
}

bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance, Vec3 offset) {
    return RaycastWithMousePosition(raycastHit, distance, Physics::DefaultRaycastLayers, offset);
}

bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance, LayerMask layerMask, Vec3 offset) {
    return Report(CastThroughTouch(offset, distance, layerMask), raycastHit);
}

bool InputHandler::RaycastWithMousePosition(RaycastHit& raycastHit, float distance, Collider& collider, Vec3 offset) {
    // This overload bypasses CastThroughTouch, so it needs its own check for a touch. No layer
    // mask applies to it.
    return Report(Input::FirstTouch() ? collider.Raycast(RayForRaycastWithMousePosition(offset), distance)
                                      : std::nullopt,
                  raycastHit);
}

bool InputHandler::RaycastWithMousePosition(Vec3 offset, RaycastHit& raycastHit, float distance) {
    return RaycastWithMousePosition(raycastHit, distance, offset);
}

bool InputHandler::RaycastWithMousePosition(Vec3 offset, RaycastHit& raycastHit, float distance, LayerMask layerMask,
                                            bool triggerInteraction) {
    return Report(CastThroughTouch(offset, distance, layerMask, triggerInteraction), raycastHit);
}

std::optional<Vec3> InputHandler::WorldDragSincePress(const RaycastHit& hit) {
    // An empty collider means that the ray missed. During a hold a miss changes neither point and
    // the previous difference is returned again. A press on the target sets both points, so the
    // drag starts at zero.
    if (!hit.collider && !GetMouseButton()) {
        return std::nullopt;
    }
    if (hit.collider && GetMouseButtonDown()) {
        _state.firstRayWorldPosition = hit.point;
    }
    if (hit.collider && GetMouseButton()) {
        _state.lastRayWorldPosition = hit.point;
    }
    return _state.lastRayWorldPosition - _state.firstRayWorldPosition;
}

std::optional<Vec3> InputHandler::WorldDragSinceCall(const RaycastHit& hit) {
    if (!hit.collider) {
        return std::nullopt;
    }
    // The point is stored before the press is checked, so a press sets the starting point for the
    // next call without reporting the distance from an earlier touch. After a miss, the next hit
    // reports the whole movement across the gap. WorldDragSincePress writes the same field.
    const Vec3 previous = std::exchange(_state.lastRayWorldPosition, hit.point);
    if (GetMouseButtonDown()) {
        _state.firstRayWorldPosition = hit.point;
        return std::nullopt;
    }
    return hit.point - previous;
}

std::optional<Vec3> InputHandler::ScreenDragSinceCall(const RaycastHit& hit) {
    if (GetMouseButtonDown() && hit.collider) {
        _state.lastRayScreenPosition = GetMousePosition();
    }
    // Once the press has landed on the target, the hit no longer matters, and the drag goes on
    // when the finger slides off it.
    if (GetMouseButtonDown() || !_state.lastRayScreenPosition) {
        return std::nullopt;
    }
    return GetMousePosition() - std::exchange(*_state.lastRayScreenPosition, GetMousePosition());
}

} // namespace Tovarin::Utility::GenericUtilities
