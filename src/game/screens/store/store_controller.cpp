/*
 * Runs the store: stocks four shelves, opens and closes with the camera, and takes each paid pack
 * from its box to the player. Buttons and boxes collect the payment themselves and then call the
 * same handler for their rarity. From there PackPaidFor spawns the pack and draws its cards, a
 * routine flies it to the opening spot, PackOpened shows the cards, and the end of that display
 * destroys the pack and unlocks the store. Just one pack is under way at a time, held in
 * _currentPack.
 */
#include "game/screens/store/store_controller.h"

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/collection/money_controller.h"
#include "game/core/events/core_event_system.h"
#include "game/core/events/gameplay_events.h"
#include "game/core/events/ui_event_system.h"
#include "game/core/flow/cards_earned.h"
#include "game/core/flow/game_manager.h"
#include "game/core/levels/resource_system.h"
#include "game/core/room/idle_environment_controller.h"
#include "game/core/services/camera_controller.h"
#include "game/screens/card_pack/card_pack.h"
#include "game/screens/card_pack/pack_selection_events.h"
#include "game/screens/store/pack_box.h"
#include "game/screens/store/store_canvas.h"

namespace Jestrum::Store {
namespace {

using Idle::UnlockableState;
using PackSelectionGame::PackSelectionEvents;

// Both transitions wait this long for the camera, so it should match the length of the camera's
// move.
constexpr float CameraMoveDuration = 1.0F;

constexpr float PackRiseHeight = 2.0F;
constexpr float PackRiseDuration = 0.5F;
constexpr float PackFlightDuration = 2.0F;
constexpr Engine::Vec3 PackOpenAngles{20.0F, 0.0F, 0.0F};

} // namespace

void StoreController::OnFirstFrame() {
    for (const Shelf& shelf : Shelves()) {
        Stock(shelf);
    }
    // A StoreCanvas starts out as Rewarded, so without this the priced buttons would offer their
    // packs for an ad.
    CheckButtonStates();

    GameplayEvents::OnStoreStatusChanged.Subscribe(this, &StoreController::StoreStatusChanged);
    CoreEventSystem::OnEnvironmentChanged.Subscribe(this, &StoreController::StoreReposition);
}

// The one table that ties a rarity to its button, box, price and handler. A shelf without a price
// is sold for an ad, and the code that deals with coins skips it.
std::array<StoreController::Shelf, 4> StoreController::Shelves() const {
    return {Shelf{Rarity::Common, commonButton, commonPackBox, CommonPrice, &StoreController::CommonButtonClicked},
            Shelf{Rarity::Rare, rareButton, rarePackBox, RarePrice, &StoreController::RareButtonClicked},
            Shelf{Rarity::Epic, epicButton, epicPackBox, EpicPrice, &StoreController::EpicButtonClicked},
            Shelf{Rarity::Surprise, surpriseButton, surprisePackBox, std::nullopt,
                  &StoreController::SurpriseButtonClicked}};
}

StoreController::Shelf StoreController::ShelfOf(Rarity rarity) const {
    for (const Shelf& shelf : Shelves()) {
        if (shelf.rarity == rarity) {
            return shelf;
        }
    }
    throw Engine::ArgumentOutOfRangeError("rarity", rarity);
}

void StoreController::Stock(const Shelf& shelf) {
    shelf.box->CreatePacks(cardCount);
    shelf.box->PlacePacks();

    if (shelf.price) {
        shelf.box->SetPrice(*shelf.price);
        shelf.button->SetPrice(*shelf.price);
    } else {
        // Set once and for good: CheckButtonStates and ForceAllButtonToRewarded both pass over a
        // shelf without a price.
        shelf.button->SetState(UnlockableState::AlwaysRewarded);
    }

    shelf.box->OnClick.Subscribe(this, shelf.onPaid);
    shelf.button->OnButtonClicked.Subscribe(this, shelf.onPaid);
}

void StoreController::StoreReposition() {
    Object()->SetPosition(idleEnvironmentController->GetStorePosition());
}

// States are a snapshot of the balance, so this has to run again whenever coins may have changed,
// as it does on opening and after each sale.
void StoreController::CheckButtonStates() {
    for (const Shelf& shelf : Shelves()) {
        if (shelf.price) {
            const bool canAfford = MoneyController::Instance()->CheckMoney(*shelf.price);
            shelf.button->SetState(canAfford ? UnlockableState::Sufficient : UnlockableState::InSufficient);
        }
    }
}

// Lasts until the next CheckButtonStates, which puts the coin states back.
void StoreController::ForceAllButtonToRewarded() {
    for (const Shelf& shelf : Shelves()) {
        if (shelf.price) {
            shelf.button->SetState(UnlockableState::Rewarded);
        }
    }
}

void StoreController::ToggleButtons(bool isOpened) {
    storeCanvas->SetActive(isOpened);
    for (const Shelf& shelf : Shelves()) {
        shelf.box->ToggleClickable(isOpened);
    }
}

void StoreController::StoreStatusChanged(bool isOpened) {
    if (isOpened) {
        OpenStore();
    } else {
        CloseStore();
    }
}

void StoreController::OpenStore() {
    cameraController->ActivateCamera(CameraController::CameraType::StoreCamera);
    CheckButtonStates();
    idleEnvironmentController->HideUnlockableCanvases();

    // Opening and closing share this handle. If the store closes within the second that
    // FinishOpening waits, the pending routine must not switch the buttons on in a closed store.
    _transition.Stop();
    _transition = StartRoutine(FinishOpening());
}

Engine::Routine StoreController::FinishOpening() {
    co_await Engine::Seconds(CameraMoveDuration);
    ToggleButtons(true);

    // Opened twice over, the store must still count a pack's cards once.
    PackSelectionEvents::OnPackOpened.Unsubscribe(this, &StoreController::PackOpened);
    PackSelectionEvents::OnPackOpened.Subscribe(this, &StoreController::PackOpened);
}

void StoreController::CloseStore() {
    cameraController->ActivateCamera(CameraController::CameraType::IdleCamera);
    // Sales end at once, while opening allows them only after the camera's move.
    ToggleButtons(false);
    PackSelectionEvents::OnPackOpened.Unsubscribe(this, &StoreController::PackOpened);

    _transition.Stop();
    _transition = StartRoutine(FinishClosing());
}

Engine::Routine StoreController::FinishClosing() {
    co_await Engine::Seconds(CameraMoveDuration);

    // A touch on the book may have opened it while the camera was on its way.
    if (cameraController->ActiveCameraType() == CameraController::CameraType::IdleCamera) {
        idleEnvironmentController->ShowUnlockableCanvases();
    }
}

void StoreController::PackPaidFor(Rarity rarity) {
    // The sale may have lowered the balance, so other packs may now be out of reach.
    CheckButtonStates();
    GeneratePack(rarity);
}

void StoreController::GeneratePack(Rarity rarity) {
    const Engine::Ref<PackBox> box = ShelfOf(rarity).box;

    UIEventSystem::OnShowCardsEarnedFinished.Subscribe(this, &StoreController::UIEventSystem_ShowCardsEarnedFinished);
    UIEventSystem::RaiseOnStoreCardRoutineStarted();
    // No second pack can be bought until the cards of this one have been shown; another would
    // overwrite _currentPack.
    ToggleButtons(false);

    _currentPack = Engine::Instantiate(cardPackPrefab, box->Object());
    _currentPack->SetPackData(rarity);
    _currentPack->Object()->SetPosition(box->PackOutPosition());
    // In the frame of the payment, so that the coins and the cards are stored together.
    _currentPack->DrawFromCatalog(false);
    StartRoutine(BringPackToPlayer());
}

// The tweens are not awaited; the routine sleeps for the same constants instead, so changing a
// duration moves both. The pack rises for 0.5 seconds, flies and turns together for 2, and starts
// to open 2.5 seconds after the payment.
Engine::Routine StoreController::BringPackToPlayer() {
    const Engine::Ref<Engine::SceneObject> pack = _currentPack->Object();

    Engine::TweenMoveY(pack, pack->Position().y + PackRiseHeight, PackRiseDuration).SetEase(Engine::Ease::OutCubic);
    co_await Engine::Seconds(PackRiseDuration);

    Engine::TweenMove(pack, packOpenPosition->Position(), PackFlightDuration).SetEase(Engine::Ease::OutCubic);
    Engine::TweenLocalRotate(pack, Engine::Euler(PackOpenAngles), PackFlightDuration).SetEase(Engine::Ease::OutCubic);
    co_await Engine::Seconds(PackFlightDuration);

    _currentPack->StartOpeningPack();
}

void StoreController::PackOpened(const std::vector<int>& ids) {
    ShowEarnedCards(ids, false);
}

void StoreController::UIEventSystem_ShowCardsEarnedFinished() {
    // GeneratePack subscribes for every pack; left in place, this handler would run twice for the
    // second one.
    UIEventSystem::OnShowCardsEarnedFinished.Unsubscribe(this, &StoreController::UIEventSystem_ShowCardsEarnedFinished);
    GameManager::Instance()->ChangeCurrentGameState(GameState::Menu);
    UIEventSystem::RaiseOnStoreStillOpen();

    // A long visit opens pack after pack, each with cards of its own, drawn large.
    Engine::Destroy(Engine::Ref(_currentPack->Object()));
    // Started after the pack is destroyed, so that what the pack alone was using can be released.
    StartRoutine(ResourceSystem::CleanResourcesOnceFreed());
    ToggleButtons(true);
}

} // namespace Jestrum::Store
