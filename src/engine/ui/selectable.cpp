/*
 * Derives a control's state from its press flag and from whether it and the groups above it allow
 * interaction, then shows that state as a tint or a sprite. Changes go through RefreshState to
 * DoStateTransition, which a subclass can replace. Buttons and toggles add what a click does.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"

namespace Engine {
namespace {

Color TintFor(SelectionState state) {
    switch (state) {
    case SelectionState::Pressed: return {0.8F, 0.8F, 0.8F, 1.0F};
    case SelectionState::Disabled: return {0.8F, 0.8F, 0.8F, 0.5F};
    default: return Color::White();
    }
}

SpriteHandle SpriteFor(SelectionState state, const SpriteState& sprites) {
    switch (state) {
    case SelectionState::Highlighted: return sprites.highlighted;
    case SelectionState::Pressed: return sprites.pressed;
    case SelectionState::Selected: return sprites.selected;
    case SelectionState::Disabled: return sprites.disabled;
    default: return nullptr;
    }
}

} // namespace

bool Selectable::IsInteractable() const {
    // The walk starts at the control's own object, so a group there counts too.
    for (const SceneObject* object = Object(); object != nullptr; object = object->Parent()) {
        if (const Ref<CanvasGroup> group = object->Get<CanvasGroup>(); group && !group->IsInteractable()) {
            return false;
        }
    }
    return _isInteractable;
}

void Selectable::SetInteractable(bool isInteractable) {
    if (std::exchange(_isInteractable, isInteractable) != isInteractable) {
        RefreshState();
    }
}

SelectionState Selectable::CurrentState() const {
    // Comes before the press, so a control that is disabled under the finger looks disabled
    // although the flag stays set.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return _isPressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    // An inactive control shows nothing yet; OnEnable catches up when it comes back.
    if (IsActiveAndEnabled()) {
        DoStateTransition(CurrentState(), instant);
    }
}

void Selectable::OnPointerDown(const PointerData& /*pointer*/) {
    _isPressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerData& /*pointer*/) {
    _isPressed = false;
    RefreshState();
}

void Selectable::OnCreate() {
    if (!image) {
        image = Object()->Get<Image>();
    }
}

void Selectable::OnEnable() {
    // A press that was under way when the control was disabled must not show again on its return.
    _isPressed = false;
    RefreshState(true);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
    if (image && transition == Transition::ColorTint) {
        image->SetTint(TintFor(state));
    } else if (transition == Transition::SpriteSwap) {
        ShowSprite(SpriteFor(state, spriteState));
    }
}

void Selectable::ShowSprite(const SpriteHandle& sprite) {
    if (!image) {
        return;
    }

    // The first swap records the image's own sprite before replacing it. States without a sprite,
    // Normal among them, fall back to it.
    if (!_restSprite) {
        _restSprite = image->GetSprite();
    }
    image->SetSprite(sprite ? sprite : _restSprite);
}

void Button::OnPointerClick(const PointerData& /*pointer*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Raise();
    }
}

void Toggle::SetOn(bool isOn) {
    if (_isOn != isOn) {
        // The new value and check mark are in place before the event, so listeners that ask IsOn
        // get the new answer.
        SetOnWithoutNotify(isOn);
        OnValueChanged.Raise(isOn);
    }
}

void Toggle::SetOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    if (checkMark) {
        checkMark->SetActive(isOn);
    }
    RefreshState();
}

void Toggle::OnPointerClick(const PointerData& /*pointer*/) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetOn(!_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the check mark in line with the stored value without raising an event.
    SetOnWithoutNotify(_isOn);
}

} // namespace Engine
