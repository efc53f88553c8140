#pragma once

#include "game/screens/ui_panel.h"

namespace Jestrum::UI {

class CardCollectionPanel;
class SettingsPopup;

/// The screen over the room: play, settings, and the ways to the collection book and the store with their one-time
/// hints. The buttons' objects are its only state, and every path that switches one off has one that brings it back.
class MenuPanel : public UIPanel {
public:
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> collectionButton;
    Engine::Ref<Engine::Button> storeButton;
    Engine::Ref<SettingsPopup> settingsPopup;
    Engine::Ref<CardCollectionPanel> cardCollectionPanel;
    /// Shown while the player is in the store; it holds `roomButton`, which leads back.
    Engine::Ref<Engine::SceneObject> storePanel;
    Engine::Ref<Engine::Button> roomButton;

    Engine::Ref<Engine::SceneObject> collectionTutorialPanel;
    Engine::Ref<Engine::SceneObject> storeTutorialPanel;
    /// The hints that leave the play button usable.
    Engine::Ref<Engine::SceneObject> collectionTutorialPanelNoForce;
    Engine::Ref<Engine::SceneObject> storeTutorialPanelNoForce;

private:
    void OnCreate() override;
    void OnShowPanel() override;

    void StartButtonClicked();
    void SettingsButtonClicked();
    void CollectionButtonClicked();
    void StoreButtonClicked();
    void RoomButtonClicked();

    void CardCollectionPanelClicked();
    void CardCollectionPanelClosed();
    void ShowCollectionTutorial();
    void ShowStoreTutorial();
    void HideMenuButtons();
    void ShowMenuButtons();
    void UIEventSystem_OnCloseMenuPanel() { CardCollectionPanelClicked(); }
    void UIEventSystem_OnStoreCardRoutineStarted();
    void UIEventSystem_OnStoreStillOpen();

    void ShowRoomButtons(bool withStore);
    void ShowHint(const Engine::Ref<Engine::SceneObject>& hint, bool withStartButton);
    /// Each way out of the room clears only the hints that lead there; play, only those that leave it usable.
    static void HideHints(std::initializer_list<Engine::Ref<Engine::SceneObject>> hints);
    /// Runs `action` once the camera has arrived.
    void AfterCameraMove(std::function<void()> action);
};

} // namespace Jestrum::UI
