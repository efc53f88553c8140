/*
 * Aims the squash and picks the sprite on each state change, with the enabled picture left to
 * subclasses.
 */
#include "widgets/buttons/generic_toggle.h"

namespace Tovarin::UI::Widgets {

void GenericToggle::OnCreate() {
    Toggle::OnCreate();
    _pressScale.Attach(*Object());
}

void GenericToggle::DoStateTransition(Engine::SelectionState state, bool instant) {
    _pressScale.Aim(state, instant, PressScaleFactor);

    // Without a disabled sprite, a disabled ImageToggle still shows whether it is on.
    const bool looksDisabled = state == Engine::SelectionState::Disabled && spriteState.disabled;
    ShowSprite(looksDisabled ? spriteState.disabled : EnabledSprite());
}

} // namespace Tovarin::UI::Widgets
