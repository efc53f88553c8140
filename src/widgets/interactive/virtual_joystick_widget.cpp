/*
 * Turns touches into a knob offset and a value of at most length 1, and sets the joystick's
 * opacity each late frame. A press counts as the first drag, so the knob responds before the
 * finger moves. The pointer flags and the time of the last release decide when the joystick fades.
 */
#include "widgets/interactive/virtual_joystick_widget.h"

#include "engine/core/time.h"
#include "widgets/effects/utilities.h"

namespace Tovarin::UI::Widgets {

using namespace Engine;

void VirtualJoystickWidget::OnCreate() {
    // `OnDrag` measures offsets from the middle of the content, so the knob has to be anchored
    // there.
    RectOf(*knobImage)->SetAnchor(Vec2(0.5F));
}

void VirtualJoystickWidget::OnEnable() {
    // Being disabled during a touch could otherwise leave the pointer marked as down.
    _isInitialInputDone = false;
    _isPointerDown = false;
}

void VirtualJoystickWidget::OnPointerDown(const PointerData& pointer) {
    _isPointerDown = true;
    _isInitialInputDone = true;
    if (useDynamicPositioning) {
        const std::optional<Vec2> point = RectOf(*this)->ScreenToLocal(pointer.position);
        if (!point) {
            return;
        }
        // The content moves before `OnDrag` measures the finger against it, so the knob starts
        // near its middle.
        contentCanvasGroup->Object()->SetPosition(Object()->TransformPoint({*point, 0.0F}));
    }
    OnDrag(pointer);
}

void VirtualJoystickWidget::OnDrag(const PointerData& pointer) {
    _isPointerDown = true;
    const Ref<RectTransform> content = RectOf(*contentCanvasGroup);
    if (const std::optional<Vec2> point = content->ScreenToLocal(pointer.position)) {
        const Vec2 offset = ClampLength(*point - content->LocalRect().Center(), knobMoveRadius);
        RectOf(*knobImage)->SetAnchoredPosition(offset);
        // A radius of 0 clamps the offset to 0, so this also prevents a division by zero. At a
        // radius of 105, a drag of 210 to the right gives (1, 0).
        if (offset != Vec2()) {
            SetValue(offset / knobMoveRadius);
        }
    }
}

void VirtualJoystickWidget::OnPointerUp(const PointerData& /*pointer*/) {
    if (resetOnInputUp) {
        Reset();
    }
    _isPointerDown = false;
    _lastPointerUpTime = Time::Now();
}

void VirtualJoystickWidget::Reset() {
    RectOf(*knobImage)->SetAnchoredPosition({});
    SetValue({});
}

void VirtualJoystickWidget::SetValue(Vec2 value) {
    _value = value;
    OnValueChanged.Raise(value);
}

void VirtualJoystickWidget::OnLateFrame() {
    const bool isHiding = autoHideAtDynamicPositioning && useDynamicPositioning && !_isPointerDown &&
                          (_isInitialInputDone || !autoHideWaitInitialInput);
    float alpha = 1.0F;
    // Without a release there is no time to fade from, so the joystick hides at once.
    if (isHiding && !_lastPointerUpTime) {
        alpha = 0.0F;
    } else if (isHiding && Time::Since(*_lastPointerUpTime) >= autoHideFadeDelay) {
        // With a delay of 0.25 and a duration of 0.75, the opacity is 0.5 at 0.625 seconds after
        // the release.
        alpha -= Progress(Time::Since(*_lastPointerUpTime) - autoHideFadeDelay, autoHideFadeDuration);
    }
    contentCanvasGroup->SetAlpha(alpha);
}

void VirtualJoystickWidget::DrawGizmos() const {
    const SceneObject& content = *contentCanvasGroup->Object();
    Utilities::DrawCircleGizmo(content.Position(), knobMoveRadius * content.WorldScale().x, Axis::Up, Axis::Right,
                               Utilities::GizmoSegments);
}

} // namespace Tovarin::UI::Widgets
