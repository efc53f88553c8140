/*
 * Turns each selection state into a target for the shared squash helper, which the frame update
 * then moves the scale towards. The rewarded variant also moves its light band.
 */
#include "widgets/buttons/generic_button.h"

#include "engine/core/time.h"

namespace Tovarin::UI::Widgets {

using Engine::SelectionState;

void GenericButton::OnCreate() {
    Button::OnCreate();
    _pressScale.Attach(*Object());
}

void GenericButton::DoStateTransition(SelectionState state, bool instant) {
    _pressScale.Aim(state, instant, pressScaleFactor);
    if (transition == Engine::Transition::SpriteSwap) {
        ShowSprite(state == SelectionState::Disabled ? spriteState.disabled : nullptr);
    }
}

void RewardedButton::OnFrame() {
    GenericButton::OnFrame();
    if (_shinyEffect) {
        const float position = _shinyEffect->Position() + Engine::Time::Delta() * ShinyEffectSpeed;
        // At 0.5 sweeps a second a 0.1 s frame adds 0.05, so 0.98 wraps to 0.03.
        _shinyEffect->SetPosition(_isDisabled ? 0.0F : Engine::Repeat(position, 1.0F));
    }
}

void RewardedButton::DoStateTransition(SelectionState state, bool instant) {
    GenericButton::DoStateTransition(state, instant);
    _isDisabled = state == SelectionState::Disabled;
}

} // namespace Tovarin::UI::Widgets
