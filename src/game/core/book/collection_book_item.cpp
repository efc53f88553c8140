/*
 * Shows one slot of the book as a locked face or as the card, and opens the locked one after a
 * watched ad. SetProperties locks the slot whatever is owned, so OpenCard has to follow for an
 * owned card. The slot's own active flag decides whether its button may ask for an ad.
 */
#include "game/core/book/collection_book_item.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/while_alive.h"
#include "engine/ui/selectable.h"
#include "game/core/cards/sprite_sequence.h"
#include "game/core/collection/collection_controller.h"
#include "game/core/events/collection_book_event_system.h"
#include "game/core/services/ad_manager.h"

namespace Jestrum {

using namespace Engine;

void CollectionBookItem::OnCreate() {
    for (const Ref<Button>& button : {commonButton, rareButton, epicButton}) {
        button->OnClick.Subscribe(this, &CollectionBookItem::OpenRewardedClicked);
    }
}

// The book holds every card of the collection, but shows a page or two of them at a time. A slot out of sight keeps
// none of its pictures, so that cleaning frees them with the rest.
void CollectionBookItem::OnEnable() {
    if (property) {
        TakePictures();
    }
}

void CollectionBookItem::OnDisable() {
    Card::OnDisable();
    if (property) {
        ReleasePictures();
    }
}

void CollectionBookItem::SetProperties(const MemeCardHandle& properties) {
    // There is a button for each rarity up to Epic and none beyond.
    if (properties->rarity > Rarity::Epic) {
        throw ArgumentOutOfRangeError("rarity", properties->rarity);
    }
    Initialize(properties);
    hasProperties = true;
    // A slot filled while hidden gets no OnDisable call to free its pictures, so that is done
    // here; OnEnable takes them again when the page is shown.
    if (!Object()->IsActiveInHierarchy()) {
        ReleasePictures();
    }
    ShowLocked(true);
    commonButton->Object()->SetActive(rarity == Rarity::Common);
    rareButton->Object()->SetActive(rarity == Rarity::Rare);
    epicButton->Object()->SetActive(rarity == Rarity::Epic);
}

void CollectionBookItem::OpenCard() {
    ShowLocked(false);
}

void CollectionBookItem::ShowLocked(bool isLocked) {
    blank->SetActive(isLocked);
    card->SetActive(!isLocked);
    spriteSequence->SetActive(!isLocked && property->IsGif());
    PlayOutlineEffect(!isLocked);
}

void CollectionBookItem::SetActive(bool isActive) {
    _isActive = isActive;
    Object()->SetActive(isActive);
    if (isActive) {
        PlayShinyEffect(true);
        PlayOutlineEffect(card->IsActiveSelf());
    }
}

void CollectionBookItem::OpenRewardedClicked() {
    // The flag is off while a page turns, so a tap on a moving button asks for no ad.
    if (_isActive) {
        AdManager::Instance()->RequestReward(
            "open_card_" + EnumName(rarity), "collection_book",
            Engine::WhileAlive(this, [this](bool wasWatched) { OpenRewardedFinished(wasWatched); }));
    }
}

void CollectionBookItem::OpenRewardedFinished(bool wasWatched) {
    if (!wasWatched) {
        return;
    }

    OpenCard();
    // Registering comes before the event, because the book's listener answers it by counting the
    // open cards again.
    CollectionController::Instance()->RegisterOpenedCards(ID());
    CollectionBookEventSystem::RaiseOnCardOpenRewarded();
}

} // namespace Jestrum
