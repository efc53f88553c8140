#pragma once

#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"

#include <initializer_list>

namespace Jestrum::UI {

/// Switches the buttons' objects on or off.
inline void SetButtonsActive(std::initializer_list<Engine::Ref<Engine::Button>> buttons, bool isActive) {
    for (const Engine::Ref<Engine::Button>& button : buttons) {
        button->Object()->SetActive(isActive);
    }
}

/// Switches the button on, ready to be pressed, after a wait in game time.
inline Engine::Routine OfferButtonAfter(float seconds, Engine::Ref<Engine::Button> button) {
    co_await Engine::Seconds(seconds);
    button->Object()->SetActive(true);
    button->SetInteractable(true);
}

} // namespace Jestrum::UI
