#pragma once

#include "game/core/flow/game_state.h"
#include "game/screens/ui_panel.h"

namespace Tovarin::UI::Widgets {
class CurrencyHudWidget;
}

namespace Jestrum::UI {

/// The coin counter, shown over every screen but the loading screen. Earned coins fly into it.
class CurrencyPanel : public UIPanel {
public:
    Engine::Ref<Tovarin::UI::Widgets::CurrencyHudWidget> currencyHudWidget;

private:
    void OnFirstFrame() override;

    void CheckState(GameState oldState, GameState newState);
    void AddMoney(int amount);
    void UpdateMoney(int /*amount*/ = 0);
};

} // namespace Jestrum::UI
