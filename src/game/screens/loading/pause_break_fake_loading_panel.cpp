/*
 * Binds the inherited show and hide handlers directly to the start and end of the ad break, for as
 * long as the component is enabled.
 */
#include "game/screens/loading/pause_break_fake_loading_panel.h"

#include "game/core/services/ad_manager.h"

namespace Jestrum::UI {

void PauseBreakFakeLoadingPanel::OnEnable() {
    AdManager::OnInterAfterPauseEntered.Subscribe(this, &PauseBreakFakeLoadingPanel::OnShowPanel);
    AdManager::OnInterAfterPauseEnded.Subscribe(this, &PauseBreakFakeLoadingPanel::OnHidePanel);
}

void PauseBreakFakeLoadingPanel::OnDisable() {
    AdManager::OnInterAfterPauseEntered.UnsubscribeAll(this);
    AdManager::OnInterAfterPauseEnded.UnsubscribeAll(this);
}

} // namespace Jestrum::UI
