/*
 * Turns each change of the game's state into the panel to show. OnCreate fills the panel list,
 * hides everything and subscribes to the events; from then on a new state is looked up in PanelOf,
 * and the shown panels are hidden before the found one appears. A launch menu is first checked for
 * a due wheel, in which case the state is moved on to the wheel instead. The panels get their game
 * manager and camera only once loading has finished.
 */
#include "game/screens/ui_manager.h"

#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/flow/game_manager.h"
#include "game/screens/gameplay/gameplay_panel.h"
#include "game/screens/leaderboard/leaderboard_panel.h"
#include "game/screens/loading/loading_panel.h"
#include "game/screens/menu/menu_panel.h"
#include "game/screens/results/cards_earned_panel.h"
#include "game/screens/results/finish_fail_panel.h"
#include "game/screens/results/finish_success_panel.h"
#include "game/screens/results/mini_game_end_ui.h"
#include "game/screens/wheel/wheel_of_fortune_panel.h"

namespace Jestrum::UI {
namespace {

/// A day whose wheel the switch keeps shut is used up at once; an offered wheel uses its day up with its prize.
bool IsWheelDue() {
    // Level 1 returns before the day is marked, so a player who gets past it on the same day can
    // still be offered the wheel.
    if (GlobalSaveData::Level() == 1 || !UIManager::CheckIfWheelOfFortuneNeeded()) {
        return false;
    }
    if (!DebugOptions::IsWheelOpen) {
        GameManager::MarkWheelOfFortunePlayed();
        GlobalSaveData::Store();
        return false;
    }
    GameManager::OfferWheelOfFortune();
    return true;
}

} // namespace

void UIManager::HideAllPanels(bool forceHide) {
    for (const Engine::Ref<UIPanel>& panel : _allPanels) {
        if (forceHide || panel->IsShown()) {
            panel->HidePanel();
        }
    }
}

void UIManager::ShowPanel(const Engine::Ref<UIPanel>& panel) {
    HideAllPanels(false);
    panel->ShowPanel();
}

Engine::Ref<UIPanel> UIManager::PanelOf(GameState state) const {
    switch (state) {
    case GameState::Loading: return loadingPanel;
    case GameState::Menu: return menuPanel;
    case GameState::MainGameplay: return gameplayPanel;
    case GameState::CardsEarned: return cardsEarnedPanel;
    case GameState::FinishSuccess: return finishSuccessPanel;
    case GameState::FinishRewarded: return miniGameEndWithRewarded;
    case GameState::FinishNewCards: return miniGameEndUI;
    case GameState::FinishFail: return finishFailPanel;
    case GameState::LeaderBoardTime: return leaderboardPanel;
    case GameState::WheelOfFortune: return wheelOfFortunePanel;
    default: return {};
    }
}

bool UIManager::CheckIfWheelOfFortuneNeeded() {
    return GameManager::CheckIfWheelOfFortuneNeeded();
}

void UIManager::OnCreate() {
    // Each panel that PanelOf can return has to be listed here; one left out would not be hidden
    // by HideAllPanels and would not receive Initialize.
    _allPanels = {loadingPanel,     menuPanel,          gameplayPanel,           finishSuccessPanel,
                  finishFailPanel,  miniGameEndUI,      miniGameEndWithRewarded, cardsEarnedPanel,
                  leaderboardPanel, wheelOfFortunePanel};
    // No panel counts as shown yet, so without the force this pass would skip them all and leave
    // their canvases as the scene has them.
    HideAllPanels(true);

    gameManager->OnGameStateChanged.Subscribe(this, &UIManager::GameManager_OnGameStateChanged);
    gameManager->OnFailGameplay.Subscribe(this, &UIManager::GameManager_OnFailGameplay);
    loadingPanel->OnLoadingFinished.Subscribe(this, &UIManager::LoadingPanel_OnLoadingFinished);
    gameManager->OnInternetStateChanged.Subscribe(this, &UIManager::InternetConnectionUpdate);
}

void UIManager::GameManager_OnGameStateChanged(GameState /*oldGameState*/, GameState newGameState) {
    // The order of the two tests matters: IsWheelDue marks or offers the wheel as a side effect,
    // so it may run only for a launch menu.
    if (gameManager->IsLaunchMenu(newGameState) && IsWheelDue()) {
        GameManager::Instance()->ChangeCurrentGameState(GameState::WheelOfFortune);
    } else if (const Engine::Ref<UIPanel> panel = PanelOf(newGameState)) {
        ShowPanel(panel);
    } else {
        HideAllPanels(false);
    }
}

void UIManager::GameManager_OnFailGameplay(bool isReversedRewardedFail) {
    finishFailPanel->SetButtons(isReversedRewardedFail);
}

void UIManager::LoadingPanel_OnLoadingFinished() {
    gameManager->InitializeAfterLoading();
    for (const Engine::Ref<UIPanel>& panel : _allPanels) {
        panel->Initialize(gameManager, uiCamera);
    }
}

void UIManager::InternetConnectionUpdate(bool hasInternetConnection) {
    // This object is not in _allPanels, so a change of state neither hides nor shows it.
    internetConnectionPanel->SetActive(!hasInternetConnection);
}

} // namespace Jestrum::UI
