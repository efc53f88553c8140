/*
 * Sets a panel's flags, runs its overridable hook, then raises the matching event, so listeners
 * find the panel already switched.
 */
#include "game/screens/ui_panel.h"

#include "engine/ui/canvas.h"

namespace Jestrum::UI {

Engine::Ref<Engine::Canvas> UIPanel::Canvas() {
    if (!_canvas) {
        // Looked up on first use, because UIManager hides the panels at creation, before
        // Initialize has run.
        _canvas = Object()->Get<Engine::Canvas>();
    }
    return _canvas;
}

void UIPanel::Initialize(const Engine::Ref<Jestrum::GameManager>& gameManager,
                         const Engine::Ref<Engine::Camera>& uiCamera) {
    _gameManager = gameManager;
    _uiCamera = uiCamera;
    OnInitialize();
}

void UIPanel::ShowPanel() {
    _isShown = true;
    _isAnswered = false;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel() {
    _isShown = false;
    OnHidePanel();
    OnPanelHidden.Raise();
}

void UIPanel::OnHidePanel() {
    Canvas()->SetEnabled(false);
}

void UIPanel::OnShowPanel() {
    Canvas()->SetEnabled(true);
}

} // namespace Jestrum::UI
