#pragma once

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_events.h"

namespace Engine {

/// A finger neither hovers nor leaves a focus behind, so touches never bring `Highlighted` or `Selected`.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

enum class Transition { None, ColorTint, SpriteSwap };

struct SpriteState {
    SpriteHandle highlighted;
    SpriteHandle pressed;
    SpriteHandle selected;
    SpriteHandle disabled;
};

/// Base of the controls: it follows the finger and shows the resulting state on its image.
class Selectable : public Component, public PointerHandler {
public:
    /// The image on the same object, unless a builder names another. There may be none.
    Ref<Image> image;
    Transition transition = Transition::ColorTint;
    SpriteState spriteState;

    /// False also while a canvas group above forbids it.
    bool IsInteractable() const;
    void SetInteractable(bool isInteractable);

    SelectionState CurrentState() const;
    /// Shows the current state.
    void RefreshState(bool instant = false);

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

    /// Shows a state by the control's transition; a subclass may show it in its own way instead.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// No sprite brings back the one that the image had at first.
    void ShowSprite(const SpriteHandle& sprite);

private:
    bool _isInteractable = true;
    bool _isPressed = false;
    SpriteHandle _restSprite;
};

class Button : public Selectable {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerData& pointer) override;
};

class Toggle : public Selectable {
public:
    /// Raised by every change, whether by a click or by `SetOn`.
    Event<bool> OnValueChanged;
    /// Switched on with the toggle. There may be none.
    Ref<SceneObject> checkMark;

    bool IsOn() const { return _isOn; }
    void SetOn(bool isOn);
    void SetOnWithoutNotify(bool isOn);

    void OnPointerClick(const PointerData& pointer) override;

protected:
    void OnEnable() override;

private:
    bool _isOn = false;
};

} // namespace Engine
