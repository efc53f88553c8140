/*
 * Switches the canvas with the panel and raises the shown and hidden events after the derived
 * screen's hook has run. The home button obeys both its caller and a lock.
 */
#include "game/core/flow/base_mini_game_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace Jestrum {

Engine::Ref<Engine::Canvas> BaseMiniGameUI::Canvas() {
    if (!_canvas) {
        _canvas = Object()->Get<Engine::Canvas>();
    }
    return _canvas;
}

void BaseMiniGameUI::PrepareMiniGame(BaseMiniGameplayController& miniGame) {
    // Cleared before the button is enabled, because EnableHomeButton checks this flag and would
    // otherwise leave the button off.
    _isHomeLocked = false;
    EnableHomeButton(true);
    OnPrepareMiniGame(miniGame);
}

void BaseMiniGameUI::LockHomeButton() {
    EnableHomeButton(false);
    _isHomeLocked = true;
}

void BaseMiniGameUI::EnableHomeButton(bool isEnabled) const {
    if (homeButton) {
        homeButton->SetInteractable(isEnabled && !_isHomeLocked);
    }
}

void BaseMiniGameUI::ShowPanel() {
    _isShown = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void BaseMiniGameUI::HidePanel() {
    _isShown = false;
    OnHidePanel();
    OnPanelHidden.Raise();
}

void BaseMiniGameUI::OnHidePanel() {
    Canvas()->SetEnabled(false);
}

void BaseMiniGameUI::OnShowPanel() {
    Canvas()->SetEnabled(true);
}

} // namespace Jestrum
