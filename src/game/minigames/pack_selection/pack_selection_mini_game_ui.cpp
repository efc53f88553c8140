/*
 * Opens the ad offer when `OnShowRewardedPanel` is raised, listening from the level's preparation
 * until its finish and keeping the offer hidden until then.
 */
#include "game/minigames/pack_selection/pack_selection_mini_game_ui.h"

namespace Jestrum::PackSelectionGame {

void PackSelectionMiniGameUI::OnPrepareMiniGame(BaseMiniGameplayController& /*miniGame*/) {
    PackSelectionEvents::OnShowRewardedPanel.Subscribe(this, &PackSelectionMiniGameUI::ShowRewardedPanel);
    rewardedUI->Hide();
}

void PackSelectionMiniGameUI::OnFinishGame(BaseMiniGameplayController& /*miniGame*/) {
    PackSelectionEvents::OnShowRewardedPanel.Unsubscribe(this, &PackSelectionMiniGameUI::ShowRewardedPanel);
}

} // namespace Jestrum::PackSelectionGame
