/*
 * Shows the close button over the collection book, at once after a short delay or only after a
 * swipe hint. The saved flag decides which routine opening starts. The hint's routine arms
 * `OnFrame`, where the next press stores the flag and starts the close button's routine.
 */
#include "game/screens/menu/card_collection_panel.h"

#include "engine/core/log.h"
#include "game/core/data/global_save_data.h"
#include "game/core/events/gameplay_events.h"
#include "game/screens/overlays/swipe_tutorial.h"
#include "game/screens/switching.h"
#include "utilities/input_handler.h"

namespace Jestrum::UI {
namespace {

using Tovarin::Utility::GenericUtilities::InputHandler;

constexpr float CloseButtonDelay = 0.6F;
constexpr float SwipeTutorialDelay = 1.0F;

} // namespace

void CardCollectionPanel::OpenCardCollectionPanel() {
    Object()->SetActive(true);
    Engine::Log::Info("OpenCardPanel");
    CheckIfTutorialNeeded();
}

void CardCollectionPanel::CloseCardCollectionPanel() {
    Object()->SetActive(false);
    // Switched off here so that the next opening begins without it and has to wait for it again.
    closeButton->Object()->SetActive(false);
    OnCardCollectionPanelClosed.Raise();
}

void CardCollectionPanel::OnCreate() {
    closeButton->OnClick.Subscribe(this, &CardCollectionPanel::CloseButtonClicked);
    swipeTutorial->Object()->SetActive(false);
}

void CardCollectionPanel::OnFrame() {
    // Presses before the hint appears, in the first second, are ignored and do not mark it as
    // played.
    if (_isCheckTutorialActive && InputHandler::GetMouseButtonDown()) {
        StartRoutine(ShowCloseButton());
        swipeTutorial->Object()->SetActive(false);
        GlobalSaveData::IsCollectionBookSwipeTutorialPlayed = true;
        GlobalSaveData::Store();
        // Without this, each later press would store the flag and start the button's routine
        // again.
        _isCheckTutorialActive = false;
    }
}

// Listeners to the book's status hear of the closing before the panel goes off and raises its own
// event.
void CardCollectionPanel::CloseButtonClicked() {
    GameplayEvents::RaiseOnCollectionBookStatusChanged(false);
    CloseCardCollectionPanel();
}

void CardCollectionPanel::CheckIfTutorialNeeded() {
    StartRoutine(GlobalSaveData::IsCollectionBookSwipeTutorialPlayed ? ShowCloseButton() : ShowSwipeTutorial());
}

Engine::Routine CardCollectionPanel::ShowCloseButton() {
    return OfferButtonAfter(CloseButtonDelay, closeButton);
}

Engine::Routine CardCollectionPanel::ShowSwipeTutorial() {
    co_await Engine::Seconds(SwipeTutorialDelay);
    swipeTutorial->Object()->SetActive(true);
    _isCheckTutorialActive = true;
}

} // namespace Jestrum::UI
