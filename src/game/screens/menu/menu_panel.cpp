/*
 * Runs the menu's buttons, its tutorial hints and the changes between room, store and collection
 * book. Clicks and game events switch buttons, hints and panels on or off, and whatever must wait
 * for the camera goes through `AfterCameraMove`. `HideMenuButtons` also cancels those waiting
 * actions, so its place in a sequence matters: it has to come before a new action is scheduled.
 * The start button's active state doubles as the sign that the plain menu is showing.
 */
#include "game/screens/menu/menu_panel.h"

#include "engine/tween/tween.h"
#include "game/core/data/debug_options.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/game_manager.h"
#include "game/core/services/haptic_helper.h"
#include "game/core/services/sound_manager.h"
#include "game/screens/menu/card_collection_panel.h"
#include "game/screens/menu/settings_popup.h"
#include "game/screens/switching.h"

namespace Jestrum::UI {
namespace {

using Common::HapticHelper;
using Common::HapticType;

constexpr float CameraMoveDuration = 1.0F;

// Both are needed: the option that opens the store and the saved mark that its tutorial has been
// shown.
bool IsStoreIntroduced() {
    return DebugOptions::IsStoreOpen && GlobalSaveData::IsStoreTutorialShown;
}

} // namespace

void MenuPanel::OnCreate() {
    settingsPopup->Hide();

    startButton->OnClick.Subscribe(this, &MenuPanel::StartButtonClicked);
    settingsButton->OnClick.Subscribe(this, &MenuPanel::SettingsButtonClicked);
    storeButton->OnClick.Subscribe(this, &MenuPanel::StoreButtonClicked);
    collectionButton->OnClick.Subscribe(this, &MenuPanel::CollectionButtonClicked);
    roomButton->OnClick.Subscribe(this, &MenuPanel::RoomButtonClicked);
    cardCollectionPanel->OnCardCollectionPanelClosed.Subscribe(this, &MenuPanel::CardCollectionPanelClosed);

    GameplayEvents::OnShowCollectionTutorial.Subscribe(this, &MenuPanel::ShowCollectionTutorial);
    GameplayEvents::OnShowStoreTutorial.Subscribe(this, &MenuPanel::ShowStoreTutorial);
    UIEventSystem::OnHideMenuButtons.Subscribe(this, &MenuPanel::HideMenuButtons);
    UIEventSystem::OnCloseMenuPanel.Subscribe(this, &MenuPanel::UIEventSystem_OnCloseMenuPanel);
    UIEventSystem::OnShowMenuButtons.Subscribe(this, &MenuPanel::ShowMenuButtons);
    UIEventSystem::OnStoreCardRoutineStarted.Subscribe(this, &MenuPanel::UIEventSystem_OnStoreCardRoutineStarted);
    UIEventSystem::OnStoreStillOpen.Subscribe(this, &MenuPanel::UIEventSystem_OnStoreStillOpen);
}

void MenuPanel::OnShowPanel() {
    UIPanel::OnShowPanel();

    // Back from the leaderboard, the player may still be in the store or be facing a forced hint.
    if (!startButton->Object()->IsActiveSelf()) {
        return;
    }

    // These two checks only switch buttons on. A button that is already showing stays even when
    // its condition fails.
    if (IsStoreIntroduced()) {
        storeButton->Object()->SetActive(true);
    }
    if (DebugOptions::IsCollectionBookUI && GlobalSaveData::IsCollectionTutorialShown) {
        collectionButton->Object()->SetActive(true);
    }
}

void MenuPanel::StartButtonClicked() {
    // The optional hints are shown together with the start button, so one may still be open when
    // it is pressed.
    HideHints({collectionTutorialPanelNoForce, storeTutorialPanelNoForce});
    GameManager()->StartGameplay();
    OnHidePanel();

    SoundManager::Instance()->PlayPlayButton();
    HapticHelper::Play(HapticType::LightImpact);
}

void MenuPanel::SettingsButtonClicked() {
    settingsPopup->Show();
    HapticHelper::Play(HapticType::LightImpact);
    SoundManager::Instance()->PlayPanelClick();
}

void MenuPanel::CollectionButtonClicked() {
    // This raises the event and nothing more. The panel is opened by `CardCollectionPanelClicked`,
    // which also hides the buttons and hints.
    GameplayEvents::RaiseOnCollectionBookStatusChanged(true);
}

void MenuPanel::StoreButtonClicked() {
    GameplayEvents::RaiseOnStoreStatusChanged(true);
    // Must come before `AfterCameraMove`: it kills the delayed calls tied to this panel, and after
    // it would cancel the opening of the store.
    HideMenuButtons();
    // Both variants are hidden, as the option decides which one was shown and hiding the other
    // changes nothing.
    HideHints({storeTutorialPanel, storeTutorialPanelNoForce});
    AfterCameraMove([this] { storePanel->SetActive(true); });
}

void MenuPanel::RoomButtonClicked() {
    GameplayEvents::RaiseOnStoreStatusChanged(false);
    storePanel->SetActive(false);
    // The store button comes back without a look at the tutorial flag, unlike after the collection
    // book.
    AfterCameraMove([this] { ShowRoomButtons(true); });
}

void MenuPanel::CardCollectionPanelClicked() {
    cardCollectionPanel->OpenCardCollectionPanel();
    HideMenuButtons();
    HideHints({collectionTutorialPanel, collectionTutorialPanelNoForce});
}

void MenuPanel::CardCollectionPanelClosed() {
    // The store's state is asked when the delay ends, not when the book closes, so a change within
    // that second still counts.
    AfterCameraMove([this] { ShowRoomButtons(IsStoreIntroduced()); });
}

void MenuPanel::ShowCollectionTutorial() {
    if (!DebugOptions::IsCollectionBookUI) {
        // The buttons were hidden for a hint that will not come.
        startButton->Object()->SetActive(true);
        return;
    }

    // The option picks the hint and also decides about the start button: an optional hint brings
    // it back, so the player can go on playing, while a forced one leaves it as it was.
    const bool isOptional = DebugOptions::IsCollectionBookNotForced;
    collectionButton->Object()->SetActive(true);
    ShowHint(isOptional ? collectionTutorialPanelNoForce : collectionTutorialPanel, isOptional);
}

void MenuPanel::ShowStoreTutorial() {
    const bool isOptional = DebugOptions::IsStoreNotForced;
    storeButton->Object()->SetActive(true);
    ShowHint(isOptional ? storeTutorialPanelNoForce : storeTutorialPanel, isOptional);
}

void MenuPanel::HideMenuButtons() {
    // Buttons that are still due back from the last camera move would turn up over whatever is opening now.
    Engine::KillTweens(this);
    // The settings button is not among these; the store's card routine switches it separately.
    SetButtonsActive({startButton, collectionButton, storeButton}, false);
}

void MenuPanel::ShowMenuButtons() {
    // Asks only whether the store is open, so its button can return here before the store's
    // tutorial has been shown.
    ShowRoomButtons(DebugOptions::IsStoreOpen);
}

void MenuPanel::UIEventSystem_OnStoreCardRoutineStarted() {
    // Leaving now would lose the pack, and a tap meant for the settings would take a card.
    HideMenuButtons();
    // Comes after `HideMenuButtons`, which has cancelled any store opening still waiting for the
    // camera. Otherwise that call could switch the panel on again during the card routine.
    storePanel->SetActive(false);
    settingsButton->Object()->SetActive(false);
}

void MenuPanel::UIEventSystem_OnStoreStillOpen() {
    HideMenuButtons();
    storePanel->SetActive(true);
    // Undoes what the start of the card routine did to the settings button; no other method here
    // brings it back.
    settingsButton->Object()->SetActive(true);
}

// Only switches buttons on. With `withStore` false the store button is left as it is, not hidden,
// so a caller that wants it gone must have hidden it before.
void MenuPanel::ShowRoomButtons(bool withStore) {
    startButton->Object()->SetActive(true);
    if (DebugOptions::IsCollectionBookUI) {
        collectionButton->Object()->SetActive(true);
    }
    if (withStore) {
        storeButton->Object()->SetActive(true);
    }
}

void MenuPanel::ShowHint(const Engine::Ref<Engine::SceneObject>& hint, bool withStartButton) {
    hint->SetActive(true);
    if (withStartButton) {
        startButton->Object()->SetActive(true);
    }
}

void MenuPanel::HideHints(std::initializer_list<Engine::Ref<Engine::SceneObject>> hints) {
    for (const auto& hint : hints) {
        hint->SetActive(false);
    }
}

void MenuPanel::AfterCameraMove(std::function<void()> action) {
    // Tied to this panel so that `HideMenuButtons` can cancel it. A second call does not replace
    // the first: without a cancel in between, both actions run, each a second after its own call.
    Engine::DelayedCall(this, CameraMoveDuration, std::move(action));
}

} // namespace Jestrum::UI
