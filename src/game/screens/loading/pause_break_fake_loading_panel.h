#pragma once

#include "game/screens/loading/hopping_cards_panel.h"

namespace Jestrum::UI {

/// Covers the game while the ad for a player who has been away is about to start. It is no state's panel, and never
/// counts as shown.
class PauseBreakFakeLoadingPanel : public HoppingCardsPanel {
public:
    PauseBreakFakeLoadingPanel() : HoppingCardsPanel(45.0F, 0.3F) {}

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Jestrum::UI
