#pragma once

#include "game/screens/ui_panel.h"

#include <string>
#include <vector>

namespace Jestrum {
class BaseMiniGameplayController;
class BaseMiniGameUI;
} // namespace Jestrum

namespace Jestrum::UI {

/// Each mini-game has a screen among the objects below this panel when it is created. The panel passes each step of a
/// level on to the screen that names the level's controller. A level without a screen simply plays without one.
class GameplayPanel : public UIPanel {
public:
    /// Shows the screen's info text while its level waits to start.
    Engine::Ref<Engine::Text> gameInfoText;

    const Engine::Ref<BaseMiniGameUI>& ActiveMiniGameUI() const { return _activeMiniGameUI; }

    /// `forceHide` also hides the screens that do not count as shown.
    void HideAllMiniGameUIs(bool forceHide);
    void ShowMiniGameUI(const BaseMiniGameplayController& controller);

private:
    void OnCreate() override;
    void OnInitialize() override;

    void MiniGameController_OnMiniGamePrepared(BaseMiniGameplayController& controller);
    void MiniGameController_OnMiniGameStarted(BaseMiniGameplayController& controller);
    void MiniGameController_OnMiniGameReset(BaseMiniGameplayController& controller);
    void HideMiniGameUI();
    void HideGameplayPanel() { HidePanel(); }
    void HomeButtonClicked();
    void LockHomeButton();

    /// Empty when no screen serves it.
    Engine::Ref<BaseMiniGameUI> ScreenOf(const BaseMiniGameplayController& controller) const;
    Engine::Ref<BaseMiniGameUI> ScreenNamed(const std::string& miniGameClassName) const;

    std::vector<Engine::Ref<BaseMiniGameUI>> _miniGameUIs;
    Engine::Ref<BaseMiniGameUI> _activeMiniGameUI;
    /// Kept from the start of a level, because its end does not say whose it is.
    Engine::Ref<BaseMiniGameplayController> _activeGameplay;
};

} // namespace Jestrum::UI
