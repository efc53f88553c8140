#pragma once

#include "engine/core/event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_events.h"

namespace Tovarin::UI::Widgets {

/// An on-screen joystick. Its own rectangle is the area that takes touches; it can jump under the finger and fade out
/// after the release.
class VirtualJoystickWidget : public Engine::Component, public Engine::PointerHandler, public Engine::DragHandler {
public:
    /// The visible joystick: the knob's parent.
    Engine::Ref<Engine::CanvasGroup> contentCanvasGroup;
    Engine::Ref<Engine::Image> knobImage;
    bool resetOnInputUp = true;
    float knobMoveRadius = 105.0F;
    bool useDynamicPositioning = false;
    bool autoHideAtDynamicPositioning = true;
    float autoHideFadeDelay = 0.25F;
    float autoHideFadeDuration = 0.75F;
    /// Stays visible until it has been used once.
    bool autoHideWaitInitialInput = true;

    Engine::Event<Engine::Vec2> OnValueChanged;

    /// At most 1 long.
    Engine::Vec2 Value() const { return _value; }
    void Reset();
    void DrawGizmos() const;

    void OnPointerDown(const Engine::PointerData& pointer) override;
    void OnDrag(const Engine::PointerData& pointer) override;
    void OnPointerUp(const Engine::PointerData& pointer) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    void SetValue(Engine::Vec2 value);

    Engine::Vec2 _value;
    bool _isPointerDown = false;
    bool _isInitialInputDone = false;
    std::optional<double> _lastPointerUpTime;
};

} // namespace Tovarin::UI::Widgets
