#include "game/core/flow/base_mini_game_ui.h"

#include "engine/ui/canvas.h"

namespace Jestrum {

Engine::Ref<Engine::Canvas> BaseMiniGameUI::Canvas() {
    if (!_canvas) {
        _canvas = Object()->Get<Engine::Canvas>();
    }
    return _canvas;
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
