/*
 * Carries each step of a mini-game level from the core events to the screen that serves its
 * controller. `OnCreate` gathers the screens and subscribes; from then on `ScreenOf` finds the
 * right one by the controller's class name. Preparing a level shows its screen, starting it notes
 * the controller in `_activeGameplay`, and the finish, which brings no controller, relies on that
 * note.
 */
#include "game/screens/gameplay/gameplay_panel.h"

#include "engine/assets/localization.h"
#include "engine/core/type_name.h"
#include "engine/ui/text.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/base_mini_game_ui.h"
#include "game/core/flow/base_mini_gameplay_controller.h"
#include "game/core/flow/game_manager.h"
#include "game/core/flow/gameplay_controller.h"

namespace Jestrum::UI {

using Engine::Ref;

void GameplayPanel::HideAllMiniGameUIs(bool forceHide) {
    for (const Ref<BaseMiniGameUI>& screen : _miniGameUIs) {
        if (forceHide || screen->IsShown()) {
            screen->HidePanel();
        }
    }
    _activeMiniGameUI = nullptr;
}

void GameplayPanel::ShowMiniGameUI(const BaseMiniGameplayController& controller) {
    HideAllMiniGameUIs(false);

    // Without a screen the earlier ones are still hidden, the info text stays as it was and no
    // screen is active.
    if (const Ref<BaseMiniGameUI> screen = ScreenOf(controller)) {
        screen->ShowPanel();
        gameInfoText->SetText(screen->gameInfoText.empty() ? ""
                                                           : Engine::Localization::Translate(screen->gameInfoText));
        _activeMiniGameUI = screen;
    }
}

void GameplayPanel::OnCreate() {
    for (const Ref<BaseMiniGameUI>& screen : Object()->GetAllInChildren<BaseMiniGameUI>()) {
        // `ScreenNamed` returns the first match, so a second screen of the same name would never
        // be reached.
        if (ScreenNamed(screen->miniGameClassName)) {
            throw Engine::Error("Two mini-game screens serve '{}'", screen->miniGameClassName);
        }
        _miniGameUIs.push_back(screen);
        screen->OnHomeButtonClicked.Subscribe(this, &GameplayPanel::HomeButtonClicked);
    }

    // Not in OnInitialize: the first level is prepared before the panels are initialised.
    UIEventSystem::OnHideGameplayPanel.Subscribe(this, &GameplayPanel::HideGameplayPanel);
    CoreEventSystem::OnMiniGamePrepared.Subscribe(this, &GameplayPanel::MiniGameController_OnMiniGamePrepared);
    CoreEventSystem::OnMiniGameStarted.Subscribe(this, &GameplayPanel::MiniGameController_OnMiniGameStarted);
    CoreEventSystem::OnMiniGameReset.Subscribe(this, &GameplayPanel::MiniGameController_OnMiniGameReset);
    CoreEventSystem::OnGameplayFullyFinished.Subscribe(this, &GameplayPanel::HideMiniGameUI);
    GameplayController::OnLevelCountedAhead.Subscribe(this, &GameplayPanel::LockHomeButton);

    HideAllMiniGameUIs(true);
}

void GameplayPanel::OnInitialize() {
    for (const Ref<BaseMiniGameUI>& screen : _miniGameUIs) {
        screen->Initialize(UICamera());
    }
}

void GameplayPanel::MiniGameController_OnMiniGamePrepared(BaseMiniGameplayController& controller) {
    if (const Ref<BaseMiniGameUI> screen = ScreenOf(controller)) {
        // Prepared before it is shown, so that the screen is set up for this controller when it
        // appears.
        screen->PrepareMiniGame(controller);
        ShowMiniGameUI(controller);
    }
}

void GameplayPanel::MiniGameController_OnMiniGameStarted(BaseMiniGameplayController& controller) {
    // Noted even when no screen serves the controller; otherwise the finish would go to the screen
    // of an earlier level.
    _activeGameplay = controller;
    gameInfoText->SetText("");
    if (const Ref<BaseMiniGameUI> screen = ScreenOf(controller)) {
        screen->StartMiniGame(controller);
    }
}

void GameplayPanel::MiniGameController_OnMiniGameReset(BaseMiniGameplayController& controller) {
    if (const Ref<BaseMiniGameUI> screen = ScreenOf(controller)) {
        screen->ResetMiniGame(controller);
    }
}

void GameplayPanel::HideMiniGameUI() {
    const Ref<BaseMiniGameUI> screen = _activeGameplay ? ScreenOf(*_activeGameplay) : nullptr;
    if (!screen) {
        return;
    }

    screen->FinishMiniGame(*_activeGameplay);
    screen->HidePanel();
    gameInfoText->SetText("");
    // If another level has been prepared in the meantime, the active screen is that level's and
    // must stay noted.
    if (screen == _activeMiniGameUI) {
        _activeMiniGameUI = nullptr;
    }
}

void GameplayPanel::LockHomeButton() {
    if (const Ref<BaseMiniGameUI> screen = _activeGameplay ? ScreenOf(*_activeGameplay) : nullptr) {
        screen->LockHomeButton();
    }
}

void GameplayPanel::HomeButtonClicked() {
    GameManager()->ReturnIdle();
}

Ref<BaseMiniGameUI> GameplayPanel::ScreenOf(const BaseMiniGameplayController& controller) const {
    // `typeid` looks through the reference to the object's own class, not the base class in the
    // signature. A screen's `miniGameClassName` must therefore be the full name of the derived
    // class, spelled as `FullTypeName` gives it.
    return ScreenNamed(Engine::FullTypeName(typeid(controller)));
}

Ref<BaseMiniGameUI> GameplayPanel::ScreenNamed(const std::string& miniGameClassName) const {
    const auto found = std::ranges::find_if(_miniGameUIs, [&](const Ref<BaseMiniGameUI>& screen) {
        return screen->miniGameClassName == miniGameClassName;
    });
    return found != _miniGameUIs.end() ? *found : nullptr;
}

} // namespace Jestrum::UI
