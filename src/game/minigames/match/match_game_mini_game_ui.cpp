/*
 * Shows the drawing hint one second after a game starts, unless the save says that it has been
 * dismissed before.
 */
#include "game/minigames/match/match_game_mini_game_ui.h"

#include "game/core/data/global_save_data.h"
#include "utilities/input_handler.h"

namespace Jestrum::MatchGame {

using namespace Engine;

void MatchGameMiniGameUI::OnLevelPrepared() {
    // Clears a hint left showing from an earlier game.
    matchTutorial->Object()->SetActive(false);
}

void MatchGameMiniGameUI::OnStartMiniGame(BaseMiniGameplayController& /*miniGame*/) {
    if (!GlobalSaveData::IsMatchTutorialPlayed) {
        StartRoutine(StartTutorialDelayed());
    }
}

Routine MatchGameMiniGameUI::StartTutorialDelayed() {
    constexpr float Delay = 1.0F;
    co_await Seconds(Delay);
    // The player may have left for the menu meanwhile.
    matchTutorial->Object()->SetActive(controller && controller->IsActive());
}

void MatchGameMiniGameUI::OnFrame() {
    // Only a press while the hint is visible counts. A player who leaves before it appears has
    // nothing stored and gets it again next time.
    if (matchTutorial->Object()->IsActiveSelf() &&
        Tovarin::Utility::GenericUtilities::InputHandler::GetMouseButtonDown()) {
        matchTutorial->Object()->SetActive(false);
        GlobalSaveData::IsMatchTutorialPlayed = true;
        GlobalSaveData::Store();
    }
}

} // namespace Jestrum::MatchGame
