#pragma once

#include "game/core/flow/game_state.h"
#include "game/screens/ui_panel.h"

#include <vector>

namespace Jestrum {
class LeaderboardPanel;
}

namespace Jestrum::WheelOfFortune {
class WheelOfFortunePanel;
}

namespace Jestrum::UI {

class CardsEarnedPanel;
class FinishFailPanel;
class FinishSuccessPanel;
class GameplayPanel;
class LoadingPanel;
class MenuPanel;
class MiniGameEndUI;
class MiniGameEndWithRewarded;

/// Shows the one panel that belongs to the game's state. It also carries the game on from the loading screen, puts the
/// daily wheel before the first menu, and covers the screen while the device is offline.
class UIManager : public Engine::Component {
public:
    Engine::Ref<GameManager> gameManager;
    Engine::Ref<Engine::Camera> uiCamera;

    Engine::Ref<LoadingPanel> loadingPanel;
    Engine::Ref<MenuPanel> menuPanel;
    Engine::Ref<GameplayPanel> gameplayPanel;
    Engine::Ref<FinishSuccessPanel> finishSuccessPanel;
    Engine::Ref<FinishFailPanel> finishFailPanel;
    Engine::Ref<LeaderboardPanel> leaderboardPanel;
    Engine::Ref<WheelOfFortune::WheelOfFortunePanel> wheelOfFortunePanel;
    Engine::Ref<Engine::SceneObject> internetConnectionPanel;
    Engine::Ref<MiniGameEndUI> miniGameEndUI;
    Engine::Ref<MiniGameEndWithRewarded> miniGameEndWithRewarded;
    Engine::Ref<CardsEarnedPanel> cardsEarnedPanel;

    /// `forceHide` also hides the panels that do not count as shown.
    void HideAllPanels(bool forceHide);
    /// A panel that is already shown is hidden and shown anew.
    void ShowPanel(const Engine::Ref<UIPanel>& panel);
    /// Empty for a state without a panel.
    Engine::Ref<UIPanel> PanelOf(GameState state) const;
    /// Until the wheel has been played today.
    static bool CheckIfWheelOfFortuneNeeded();

private:
    void OnCreate() override;

    void GameManager_OnGameStateChanged(GameState oldGameState, GameState newGameState);
    void GameManager_OnFailGameplay(bool isReversedRewardedFail);
    void LoadingPanel_OnLoadingFinished();
    void InternetConnectionUpdate(bool hasInternetConnection);

    std::vector<Engine::Ref<UIPanel>> _allPanels;
};

} // namespace Jestrum::UI
