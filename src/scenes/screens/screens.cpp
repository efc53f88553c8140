/*
 * Builds the whole tree of screens under one root and wires it to the UI manager. BuildScreens
 * hands the manager the game manager and the camera, then stores each panel it will have to show
 * or hide. The scene's game manager and cameras must therefore exist before this is called.
 */
#include "scenes/screens/screens.h"

#include "game/core/services/camera_controller.h"
#include "game/screens/gameplay/gameplay_panel.h"
#include "scenes/mini_games.h"
#include "scenes/room/clear_view.h"
#include "scenes/screens/panels.h"

namespace Jestrum::Scenes {
namespace {

using namespace Engine;
using namespace Theme;

Ref<UI::GameplayPanel> BuildGameplayPanel(Node parent) {
    Ref<UI::GameplayPanel> panel = AddPanel<UI::GameplayPanel>(parent, "GameplayPanel");
    // The mini-game screens go under the gameplay panel, so they share its object. The info text
    // is added after them and so comes later in the hierarchy.
    BuildMiniGameScreens(*panel->Object());
    panel->gameInfoText = Title(panel, "", At::Top(0.0F, -420.0F).Size(940.0F, 180.0F), 68.0F);
    return panel;
}

} // namespace

void BuildScreens(const MainScene& scene) {
    const Ref<SceneObject> root = SceneObject::Create("Screens");

    const Ref<UI::UIManager> manager = root->Add<UI::UIManager>();
    manager->gameManager = scene.gameManager;
    manager->uiCamera = scene.cameras->mainCam;
    manager->loadingPanel = BuildLoadingPanel(root);
    manager->menuPanel = BuildMenuPanel(root);
    manager->gameplayPanel = BuildGameplayPanel(root);
    // The clear view is optional and may be null. It needs the gameplay panel, so this has to come
    // after that panel is built.
    if (scene.clearView) {
        scene.clearView->screens = manager->gameplayPanel;
    }
    manager->finishSuccessPanel = BuildSuccessPanel(root);
    manager->finishFailPanel = BuildFailPanel(root);
    manager->cardsEarnedPanel = BuildCardsEarnedPanel(root);
    manager->miniGameEndUI = BuildMiniGameEndPanel(root);
    manager->miniGameEndWithRewarded = BuildRewardedEndPanel(root);
    manager->leaderboardPanel = BuildLeaderboardPanel(root);
    manager->wheelOfFortunePanel = BuildWheelPanel(root);
    manager->internetConnectionPanel = BuildOfflineNotice(root);

    // The manager keeps no reference to these three; they are only added under the root.
    BuildCurrencyPanel(root);
    BuildNewRoomNotice(root);
    BuildPauseBreakPanel(root);
}

} // namespace Jestrum::Scenes
