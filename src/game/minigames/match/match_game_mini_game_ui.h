#pragma once

#include "game/minigames/match/match_game_controller.h"
#include "game/minigames/table_game/table_game_ui.h"
#include "game/screens/overlays/swipe_tutorial.h"

namespace Jestrum::MatchGame {

/// A hand that draws a line from a meme towards the emoji, over and over.
class MatchTutorial : public UI::SwipeTutorial {};

/// The match game's screen. Its hint shows until the first touch after it has appeared, and then never again.
class MatchGameMiniGameUI : public TableGameUI<MatchGameController> {
public:
    Engine::Ref<MatchTutorial> matchTutorial;

private:
    void OnFrame() override;
    void OnLevelPrepared() override;
    void OnStartMiniGame(BaseMiniGameplayController& miniGame) override;

    Engine::Routine StartTutorialDelayed();
};

} // namespace Jestrum::MatchGame
